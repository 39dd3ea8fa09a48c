// The `visit_map` body of structs with named fields: slots and field arms,
// the three ways of treating unknown keys, defaults and missing fields,
// flattened fields read from the collected entries, the check for entries
// left over, the construction, and the spans the body borrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "de/de.h"
#include "support/de_fixture.h"
#include "support/trees.h"

namespace {

// The map body of the struct of `model`, built with the path the struct
// visitor passes.
syntax::TokenStream map_body(const DeModel& model) {
  // The container is borrowed from the model, so the model has to stay alive until the generator
  // returns. The result comes back by value, which is why callers can pass a temporary model.
  const internals::ast::Container& cont = model.cont();
  // The flatten flag is computed from the same field list that is passed on, so the two arguments
  // always agree. The flag goes with the shape of the loop: with a flattened field that is read,
  // unknown keys are collected, and without one they are ignored or ruled out. The model must have
  // its params set, because they are dereferenced here for both the construct path and the body.
  fragment::Fragment body = de::struct_::deserialize_map(
      de::construct_path(*model.params, nullptr), *model.params,
      cont.data.fields, cont.attrs, de::has_flatten(cont.data.fields));
  // The kind is checked before the fragment is moved from in the return below. This is an EXPECT
  // because the ASSERT macros of googletest return without a value and do not compile in a
  // function that returns a stream. On a mismatch the test is marked failed and the tokens are
  // still compared.
  EXPECT_EQ(body.kind, fragment::Fragment::Kind::Block);
  // The block is handed back as its bare statements, so the expected texts start directly with the
  // first slot or the loop and have no braces around them.
  return de_stmts(std::move(body));
}

// One row of a table test that compares a whole body, from the first slot to the final `Ok`. Steps
// shared by the bodies, such as the check for a repeated key, are spelled out in the text of each
// struct that has a field to read, so a change to such a step in the generator means editing many
// rows.
struct Case {
  // The struct.
  std::string source;
  // The map body as Rust text.
  std::string body;
};

// Which keys the loop accepts and what happens to the others.
TEST(DeMap, KeyLoop) {
  // Without `deny_unknown_fields` the `_` arm still reads the value, as `IgnoredAny`, before the
  // loop asks for the next key. With it there is no `_` arm, and if no field is left to read there
  // is no loop either: the closure's empty match type-checks because the key type has no values.
  // Slots are numbered by position in the declaration, not by the count of fields read: in the
  // last struct `a` is skipped and gets no slot or arm, yet `b` is still `__field1`.
  const std::vector<Case> cases = {
      // Unknown keys are read and thrown away.
      {"struct S {}", R"(
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                  &mut __map)?;
            }
          }
        }
        _vorna::__private229::Ok(S {})
      )"},
      // `__Field` has no value: one read that only an empty map survives.
      {"#[vorna(deny_unknown_fields)] struct S {}", R"(
        _vorna::__private229::Option::map(
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?,
            |__impossible| match __impossible {});
        _vorna::__private229::Ok(S {})
      )"},
      {"#[vorna(deny_unknown_fields)] struct S { #[vorna(skip)] a: u8 }", R"(
        _vorna::__private229::Option::map(
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)?,
            |__impossible| match __impossible {});
        _vorna::__private229::Ok(S { a: _vorna::__private229::Default::default() })
      )"},
      // Unknown names fail in the identifier: the field arms are all.
      {"#[vorna(deny_unknown_fields)] struct S { a: u8 }", R"(
        let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
          }
        }
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
        };
        _vorna::__private229::Ok(S { a: __field0 })
      )"},
      // A skipped field keeps its number; the primary name, not an alias,
      // names a repeated or absent field.
      {R"(struct S { #[vorna(skip)] a: u8,
                     #[vorna(rename = "x", alias = "y")] b: Vec<u8> })", R"(
        let mut __field1: _vorna::__private229::Option<Vec<u8> > = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field1 => {
              if _vorna::__private229::Option::is_some(&__field1) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("x"));
              }
              __field1 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<Vec<u8> >(&mut __map)?);
            }
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                  &mut __map)?;
            }
          }
        }
        let __field1 = match __field1 {
          _vorna::__private229::Some(__field1) => __field1,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("x")?,
        };
        _vorna::__private229::Ok(S {
          a: _vorna::__private229::Default::default(),
          b: __field1
        })
      )"},
  };
  for (const Case& c : cases) {
    // The rows share the assertion below, so a failure would report the same place for each of
    // them. The trace adds the struct's source to the message and shows which row failed.
    SCOPED_TRACE(c.source);
    // The model is a temporary that lasts through the call of map_body, which is all that the
    // helper needs.
    EXPECT_DE_TOKENS(map_body(de_model(c.source)), c.body);
  }
}

// Fields read by the user's functions, each through a wrapper of its own.
TEST(DeMap, DeserializeWith) {
  // The two attributes differ in the function that gets called. The path in `deserialize_with` is
  // used as it stands, giving `f(__deserializer)`, while `with` names a module and has
  // `::deserialize` added, giving `m::deserialize(__deserializer)`.
  DeModel model = de_model(R"(
    struct S { #[vorna(deserialize_with = "f")] a: u8, #[vorna(with = "m")] b: u8 }
  )");
  // `next_value` is given a type that implements `Deserialize`, not a function, so the call is
  // packed into a local struct whose impl runs it. Both structs have the same name and do not
  // clash, because each is declared inside the block that computes its slot's value. The
  // `lifetime` member uses `'de`, since Rust rejects a struct with an unused lifetime parameter.
  // The block yields `__wrapper.value`, so the slot stays an `Option<u8>`. An absent field returns
  // the `missing_field` error directly instead of going through the runtime helper that plain
  // fields use.
  EXPECT_DE_TOKENS(map_body(model), R"(
    let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
    let mut __field1: _vorna::__private229::Option<u8> = _vorna::__private229::None;
    while let _vorna::__private229::Some(__key) =
        _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
      match __key {
        __Field::__field0 => {
          if _vorna::__private229::Option::is_some(&__field0) {
            return _vorna::__private229::Err(
                <__A::Error as _vorna::de::Error>::duplicate_field("a"));
          }
          __field0 = _vorna::__private229::Some({
            #[doc(hidden)]
            struct __DeserializeWith<'de> {
              value: u8,
              phantom: _vorna::__private229::PhantomData<S>,
              lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::Deserialize<'de> for __DeserializeWith<'de> {
              fn deserialize<__D>(__deserializer: __D)
                  -> _vorna::__private229::Result<Self, __D::Error>
              where __D: _vorna::Deserializer<'de>,
              {
                _vorna::__private229::Ok(__DeserializeWith {
                  value: f(__deserializer)?,
                  phantom: _vorna::__private229::PhantomData,
                  lifetime: _vorna::__private229::PhantomData,
                })
              }
            }
            match _vorna::de::MapAccess::next_value::<__DeserializeWith<'de> >(&mut __map) {
              _vorna::__private229::Ok(__wrapper) => __wrapper.value,
              _vorna::__private229::Err(__err) => {
                return _vorna::__private229::Err(__err);
              }
            }
          });
        }
        __Field::__field1 => {
          if _vorna::__private229::Option::is_some(&__field1) {
            return _vorna::__private229::Err(
                <__A::Error as _vorna::de::Error>::duplicate_field("b"));
          }
          __field1 = _vorna::__private229::Some({
            #[doc(hidden)]
            struct __DeserializeWith<'de> {
              value: u8,
              phantom: _vorna::__private229::PhantomData<S>,
              lifetime: _vorna::__private229::PhantomData<&'de ()>,
            }
            #[automatically_derived]
            impl<'de> _vorna::Deserialize<'de> for __DeserializeWith<'de> {
              fn deserialize<__D>(__deserializer: __D)
                  -> _vorna::__private229::Result<Self, __D::Error>
              where __D: _vorna::Deserializer<'de>,
              {
                _vorna::__private229::Ok(__DeserializeWith {
                  value: m::deserialize(__deserializer)?,
                  phantom: _vorna::__private229::PhantomData,
                  lifetime: _vorna::__private229::PhantomData,
                })
              }
            }
            match _vorna::de::MapAccess::next_value::<__DeserializeWith<'de> >(&mut __map) {
              _vorna::__private229::Ok(__wrapper) => __wrapper.value,
              _vorna::__private229::Err(__err) => {
                return _vorna::__private229::Err(__err);
              }
            }
          });
        }
        _ => {
          let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(&mut __map)?;
        }
      }
    }
    let __field0 = match __field0 {
      _vorna::__private229::Some(__field0) => __field0,
      _vorna::__private229::None => return _vorna::__private229::Err(
          <__A::Error as _vorna::de::Error>::missing_field("a")),
    };
    let __field1 = match __field1 {
      _vorna::__private229::Some(__field1) => __field1,
      _vorna::__private229::None => return _vorna::__private229::Err(
          <__A::Error as _vorna::de::Error>::missing_field("b")),
    };
    _vorna::__private229::Ok(S { a: __field0, b: __field1 })
  )");
}

// The container's default is bound after the loop, before the first
// extraction; a field's own default wins over it.
TEST(DeMap, Defaults) {
  // Given a map with only `b` = 1, the first body leaves `__field0` at `None` and takes
  // `__default.a`, keeps 1 for `b` without calling `d()`, and takes `__default.c` for the skipped
  // field right in the struct literal, as `c` has no slot. The binding has to stand before the
  // extractions because their `None` arms read from it. Its type is written out as `Self::Value`,
  // since `Default::default()` alone would not tell Rust which type the later field accesses are
  // on.
  const std::vector<Case> cases = {
      {R"(#[vorna(default)]
          struct S { a: u8, #[vorna(default = "d")] b: u8, #[vorna(skip)] c: u8 })",
       R"(
        let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        let mut __field1: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            __Field::__field1 => {
              if _vorna::__private229::Option::is_some(&__field1) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("b"));
              }
              __field1 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                  &mut __map)?;
            }
          }
        }
        let __default: Self::Value = _vorna::__private229::Default::default();
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => __default.a,
        };
        let __field1 = match __field1 {
          _vorna::__private229::Some(__field1) => __field1,
          _vorna::__private229::None => d(),
        };
        _vorna::__private229::Ok(S { a: __field0, b: __field1, c: __default.c })
      )"},
      {R"(#[vorna(default = "make")] struct S { a: u8 })", R"(
        let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                  &mut __map)?;
            }
          }
        }
        let __default: Self::Value = make();
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => __default.a,
        };
        _vorna::__private229::Ok(S { a: __field0 })
      )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DE_TOKENS(map_body(de_model(c.source)), c.body);
  }
}

// Unknown keys collected for the flattened fields, which read them in
// declaration order; with `deny_unknown_fields` what is left is an error.
TEST(DeMap, Flatten) {
  // Flattened fields have no slot and no arm of their own. The `__other` arm pushes each unknown
  // key with its buffered value, and the flattened reads borrow that vector one after another once
  // the plain fields are extracted. With `deny_unknown_fields` the loop therefore cannot reject a
  // key by itself. The check comes after the last flattened read, as it consumes the vector, and
  // it skips entries that are `None`. It reports the first one remaining: if `f` leaves the key
  // `q`, the error is "unknown field `q`", and a key that is not a string gives "unexpected map
  // key".
  const std::vector<Case> cases = {
      {R"(struct S { a: u8, #[vorna(flatten)] m: M, #[vorna(flatten)] n: N })",
       R"(
        let mut __field0: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
            _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field0 => {
              if _vorna::__private229::Option::is_some(&__field0) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field0 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            __Field::__other(__name) => {
              __collect.push(_vorna::__private229::Some((__name,
                  _vorna::de::MapAccess::next_value_seed(&mut __map,
                      _vorna::__private229::de::ContentVisitor::new())?)));
            }
          }
        }
        let __field0 = match __field0 {
          _vorna::__private229::Some(__field0) => __field0,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
        };
        let __field1: M = _vorna::de::Deserialize::deserialize(
            _vorna::__private229::de::FlatMapDeserializer(
                &mut __collect, _vorna::__private229::PhantomData))?;
        let __field2: N = _vorna::de::Deserialize::deserialize(
            _vorna::__private229::de::FlatMapDeserializer(
                &mut __collect, _vorna::__private229::PhantomData))?;
        _vorna::__private229::Ok(S { a: __field0, m: __field1, n: __field2 })
      )"},
      // The user's function gets the flat-map deserializer.
      {R"(#[vorna(deny_unknown_fields)]
          struct S { #[vorna(flatten, deserialize_with = "f")] m: M })",
       R"(
        let mut __collect = _vorna::__private229::Vec::<_vorna::__private229::Option<(
            _vorna::__private229::de::Content, _vorna::__private229::de::Content)>>::new();
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__other(__name) => {
              __collect.push(_vorna::__private229::Some((__name,
                  _vorna::de::MapAccess::next_value_seed(&mut __map,
                      _vorna::__private229::de::ContentVisitor::new())?)));
            }
          }
        }
        let __field0: M = f(_vorna::__private229::de::FlatMapDeserializer(
            &mut __collect, _vorna::__private229::PhantomData))?;
        if let _vorna::__private229::Some(_vorna::__private229::Some((__key, _))) =
            _vorna::__private229::Iterator::next(&mut _vorna::__private229::Iterator::filter(
                _vorna::__private229::IntoIterator::into_iter(__collect),
                _vorna::__private229::Option::is_some)) {
          if let _vorna::__private229::Some(__key) =
              _vorna::__private229::de::content_as_str(&__key) {
            return _vorna::__private229::Err(_vorna::de::Error::custom(
                format_args!("unknown field `{}`", &__key)));
          } else {
            return _vorna::__private229::Err(_vorna::de::Error::custom(
                format_args!("unexpected map key")));
          }
        }
        _vorna::__private229::Ok(S { m: __field0 })
      )"},
      // A skipped flattened field is a skipped field: nothing is collected.
      {"struct S { #[vorna(flatten, skip_deserializing)] m: M, a: u8 }", R"(
        let mut __field1: _vorna::__private229::Option<u8> = _vorna::__private229::None;
        while let _vorna::__private229::Some(__key) =
            _vorna::de::MapAccess::next_key::<__Field>(&mut __map)? {
          match __key {
            __Field::__field1 => {
              if _vorna::__private229::Option::is_some(&__field1) {
                return _vorna::__private229::Err(
                    <__A::Error as _vorna::de::Error>::duplicate_field("a"));
              }
              __field1 = _vorna::__private229::Some(
                  _vorna::de::MapAccess::next_value::<u8>(&mut __map)?);
            }
            _ => {
              let _ = _vorna::de::MapAccess::next_value::<_vorna::de::IgnoredAny>(
                  &mut __map)?;
            }
          }
        }
        let __field1 = match __field1 {
          _vorna::__private229::Some(__field1) => __field1,
          _vorna::__private229::None => _vorna::__private229::de::missing_field("a")?,
        };
        _vorna::__private229::Ok(S { m: _vorna::__private229::Default::default(), a: __field1 })
      )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DE_TOKENS(map_body(de_model(c.source)), c.body);
  }
}

// One row of the table below. It holds just the final expression, because the remote type and the
// getters show up there, while slots and loop are covered by the tests that compare whole bodies.
struct ConstructionCase {
  // The struct.
  std::string source;
  // The body's final expression.
  std::string result;
};

// The value is the remote type itself, or the local type converted into it
// when a field has a getter.
TEST(DeMap, Construction) {
  // Without a getter the struct literal names the remote path directly. One getter is enough to
  // switch the whole value to the local type followed by `Into`: in the last struct only `t` has
  // one, and the skipped `u` is still filled with its default inside the local literal. The
  // generics of the local type are carried over to the target, so `other::P` becomes
  // `other::P<T>`. The getter's own path does not appear in the result.
  const std::vector<ConstructionCase> cases = {
      {R"(#[vorna(remote = "other::P")] struct P { a: u8 })",
       "_vorna::__private229::Ok(other::P { a: __field0 })"},
      {R"(#[vorna(remote = "other::P")]
          struct P { #[vorna(getter = "other::P::a")] a: u8 })",
       "_vorna::__private229::Ok("
       "_vorna::__private229::Into::<other::P>::into(P { a: __field0 }))"},
      {R"(#[vorna(remote = "other::P")]
          struct P<T> { #[vorna(getter = "other::P::t")] t: T, #[vorna(skip)] u: u8 })",
       "_vorna::__private229::Ok(_vorna::__private229::Into::<other::P<T> >::into("
       "P { t: __field0, u: _vorna::__private229::Default::default() }))"},
  };
  for (const ConstructionCase& c : cases) {
    SCOPED_TRACE(c.source);
    // The model is destroyed at the end of this statement, so everything below works on the
    // returned stream alone.
    syntax::TokenStream body = map_body(de_model(c.source));
    // The final expression: the last two trees, `Ok` and its parentheses,
    // after the path before them.
    std::vector<syntax::TokenTree> trees = trees_of(body);
    // Searches backwards for the end of the statement before the result. Here that is the `;`
    // closing the extraction of a field. For `_vorna::__private229::Ok(...)` the walk passes eight
    // trees, as each colon is a tree of its own: three names, four colons and the parentheses. The
    // braces of the struct literal do not stop it, because they lie inside the parentheses and are
    // not trees of the top level.
    size_t start = trees.size();
    // The test for zero must come first: the index is unsigned, and `start - 1` would wrap around
    // at the beginning of the body. If no `;` or brace group is found, the loop ends at 0 and the
    // whole body is compared.
    while (start > 0 && !trees[start - 1].is_punct(';') &&
           !trees[start - 1].is_group(syntax::Delimiter::Brace)) {
      --start;
    }
    syntax::TokenStream result;
    // Copies from just after the boundary to the end. A body that ended in `;` or a brace group
    // would leave the result empty, and the comparison would then fail against the expected text.
    for (size_t i = start; i < trees.size(); ++i) result.push(trees[i]);
    EXPECT_DE_TOKENS(result, c.result);
  }
}

// Checks where each generated token points, which decides where the Rust compiler reports an error
// in the generated code. The number passed to the lookups counts occurrences of a name from 0 in
// the order of the body, so adding or moving a generated statement can shift these numbers even
// when the spans are right.
TEST(DeMap, Spans) {
  // The four fields cover the ways a value is read: `a` plainly, `m` flattened through the
  // runtime, `w` through a wrapper, `n` flattened through the user's function. Only `a` and `w`
  // get slots, `__field0` and `__field2`.
  DeModel model = de_model(R"(
    #[vorna(default = "make")]
    struct S {
      a: u8,
      #[vorna(flatten)] m: M,
      #[vorna(deserialize_with = "f")] w: u8,
      #[vorna(flatten, deserialize_with = "g")] n: N,
    }
  )");
  // The source is reached through the model, so here the model is a named local that lives until
  // the last lookup.
  const LexedSource& source = model.model->source;
  syntax::TokenStream body = map_body(model);
  // The read of a field without its own function points at the field; the
  // wrapper's read is the generator's own.
  EXPECT_EQ(ident_span_text(source, body, "MapAccess", 0), "<call site>");
  // Occurrence 0 is the `next_key` call in the loop head, and occurrence 1 is the read of `a`. The
  // text is the first token of the field, which is its name because `a` has no attribute or
  // visibility.
  EXPECT_EQ(ident_span_text(source, body, "MapAccess", 1), "a");
  EXPECT_EQ(ident_span_text(source, body, "next_value", 0), "a");
  // The second `next_value` is the one inside the block for `w`, as the arms follow the order of
  // the fields. The collecting arm calls `next_value_seed`, which is a different name and is not
  // counted.
  EXPECT_EQ(ident_span_text(source, body, "next_value", 1), "<call site>");
  // Occurrences 0 and 1 are the slot types of `a` and `w`. The third is the type argument in the
  // read of `a`, which keeps the span of the type as the user wrote it.
  EXPECT_EQ(ident_span_text(source, body, "u8", 2), "u8");
  // Occurrence 0 belongs to `next_key`, and 1 is the argument in the read of `a`: the path of that
  // call points at the field, but its argument does not.
  EXPECT_EQ(ident_span_text(source, body, "__map", 1), "<call site>");
  EXPECT_EQ(ident_span_text(source, body, "__field0"), "<call site>");
  // Without a rename the key string has no literal in the source, so it borrows the span of the
  // field's identifier, and the covered text has no quotes.
  EXPECT_EQ(literal_span_text(source, body, "\"a\""), "a");
  // This is the name in the `duplicate_field` error. The container default replaces the
  // `missing_field` error, so the name is not generated a second time for `w`.
  EXPECT_EQ(literal_span_text(source, body, "\"w\"", 0), "w");
  // The flattened read through the runtime points at its field; a user's
  // function keeps its own spans.
  EXPECT_EQ(ident_span_text(source, body, "Deserialize", 1), "#");
  EXPECT_EQ(ident_span_text(source, body, "deserialize", 1), "#");
  // A path given as a string takes the span of the whole literal, so the covered text includes the
  // quotes.
  EXPECT_EQ(ident_span_text(source, body, "g"), "\"g\"");
  // The argument of the read of `m` stays at the call site even though the function path around it
  // points at the field.
  EXPECT_EQ(ident_span_text(source, body, "FlatMapDeserializer"),
            "<call site>");
  // The default statement points at the path.
  EXPECT_EQ(ident_span_text(source, body, "__default"), "\"make\"");
  EXPECT_EQ(ident_span_text(source, body, "Value"), "\"make\"");
  EXPECT_EQ(ident_span_text(source, body, "make"), "\"make\"");
  // The first occurrence is in the type of the slot for `a`, a statement that belongs to the
  // generator.
  EXPECT_EQ(ident_span_text(source, body, "__private229"), "<call site>");
}

}  // namespace
