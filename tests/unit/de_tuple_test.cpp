// Tuple and newtype structs and tuple variants: the visitor with its
// `visit_newtype_struct` and `visit_seq`, the dispatch call of each
// setting, the Static form, getters, `expecting`, deserialize functions
// and the spans of the calls made on a field's behalf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "de/de.h"
#include "support/de_fixture.h"
#include "support/trees.h"
#include "syntax/error.h"

namespace {

// The visitor struct and its implementation for the non-generic target
// `ty`, holding `methods` after `expecting`.
std::string scaffold(const std::string& ty, const std::string& expecting,
                     const std::string& methods,
                     const std::string& delife = "'de") {
  // Only the exact text `'de` declares a parameter. For `'static` both heads stay bare, since that
  // lifetime needs no declaration, while `delife` itself still appears in the `lifetime` marker
  // and in `Visitor<..>`.
  std::string generics = delife == "'de" ? "<'de>" : "";
  // The text ends with the brace that closes the impl, so a caller appends the dispatch call to
  // get the full body. `expecting` is pasted between Rust quotes without escaping, so it must hold
  // no quote or backslash.
  return "#[doc(hidden)] struct __Visitor" + generics + " {"
         " marker: _vorna::__private229::PhantomData<" + ty + ">,"
         " lifetime: _vorna::__private229::PhantomData<&" + delife + " ()>, }"
         " #[automatically_derived]"
         " impl" + generics + " _vorna::de::Visitor<" + delife + ">"
         " for __Visitor" + generics + " {"
         " type Value = " + ty + ";"
         " fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)"
         " -> _vorna::__private229::fmt::Result {"
         " _vorna::__private229::Formatter::write_str(__formatter, \"" +
         expecting + "\") } " + methods + " }";
}

// The construction of the visitor for the non-generic target `ty`.
std::string visitor(const std::string& ty) {
  // `marker` needs the `::<..>` form because this is an expression, where the struct's field could
  // write `PhantomData<..>`. `lifetime` gives no type and leaves it to inference from the struct's
  // field, so the same text serves both `'de` and `'static`.
  return "__Visitor { marker: _vorna::__private229::PhantomData::<" + ty +
         ">, lifetime: _vorna::__private229::PhantomData, }";
}

// `visit_seq` with its parameter and body.
std::string visit_seq(const std::string& param, const std::string& body,
                      const std::string& delife = "'de") {
  // `param` is `mut __seq` when the body reads at least one element, since `element` borrows it as
  // `&mut __seq`, and `_` when it reads none. `delife` must be the one given to `scaffold`, so
  // that `SeqAccess<..>` agrees with the impl's `Visitor<..>`. `body` must end in an expression
  // without a semicolon, as it is the method's result.
  return "#[inline] fn visit_seq<__A>(self, " + param +
         ": __A) -> _vorna::__private229::Result<Self::Value, __A::Error>"
         " where __A: _vorna::de::SeqAccess<" + delife + ">, { " + body + " }";
}

// The statement reading `var` of type `ty` at `index`, an invalid length
// described by `text` when missing.
std::string element(const std::string& var, const std::string& ty, int index,
                    const std::string& text) {
  // `index` counts the elements read before this one, not the field's position: when the first of
  // two fields is skipped, `__field1` is still read at `0usize`. An access error leaves through
  // `?`; `None` means the sequence ended early and becomes the invalid length. The text ends in a
  // semicolon so that statements can be joined directly.
  return "let " + var + " = match _vorna::de::SeqAccess::next_element::<" +
         ty + ">(&mut __seq)? { _vorna::__private229::Some(__value) => "
         "__value, _vorna::__private229::None => return "
         "_vorna::__private229::Err(_vorna::de::Error::invalid_length(" +
         std::to_string(index) + "usize, &\"" + text + "\")), };";
}

// `body` holds everything in order: the visitor struct, its impl, then the dispatch call as the
// final expression.
struct Case {
  // The item.
  std::string source;
  // The generated body as Rust text.
  std::string body;
};

// The number of fields as written picks the dispatch call, and the number of fields read gives its
// length. `S(u8)` is a newtype even when its field is skipped, and its visitor has both methods.
// `S(A, B)` passes `2usize`. With both of two fields skipped the call is still
// `deserialize_tuple_struct`, now with `0usize`, and the body keeps a `let` for each field because
// the constructor needs both values.
TEST(DeTuple, PlainBodies) {
  // Fits only a `u8` newtype `S` in the `'de` form whose field is read. The other newtype cases
  // spell the method out, because a skipped field, a conversion or `'static` changes its text. The
  // `let` names the field's type here, which the statements in `visit_seq` do not.
  const std::string newtype_u8 =
      "#[inline] fn visit_newtype_struct<__E>(self, __e: __E)"
      " -> _vorna::__private229::Result<Self::Value, __E::Error>"
      " where __E: _vorna::Deserializer<'de>, {"
      " let __field0: u8 = <u8 as _vorna::Deserialize>::deserialize(__e)?;"
      " _vorna::__private229::Ok(S(__field0)) }";
  // The value of a skipped field when the container sets no default. In `visit_seq` the `let` has
  // no type, so the constructor call that follows fixes which `Default` is meant.
  const std::string default_u8 = "_vorna::__private229::Default::default()";
  // The default text for errors adds a count to the text of `expecting`, with a singular for one:
  // `S(u8)` gives "tuple struct S with 1 element", `S(A, B)` gives "with 2 elements". A
  // container's own text is used as it stands in both places, so "a pair" gets no count.
  const std::vector<Case> cases = {
      {"struct S(A, B);",
       scaffold("S", "tuple struct S",
                visit_seq("mut __seq",
                          element("__field0", "A", 0,
                                  "tuple struct S with 2 elements") +
                              element("__field1", "B", 1,
                                      "tuple struct S with 2 elements") +
                              "_vorna::__private229::Ok(S(__field0, __field1))")) +
           "_vorna::Deserializer::deserialize_tuple_struct(__deserializer, "
           "\"S\", 2usize, " + visitor("S") + ")"},
      {"struct S(u8);",
       scaffold("S", "tuple struct S",
                newtype_u8 +
                    visit_seq("mut __seq",
                              element("__field0", "u8", 0,
                                      "tuple struct S with 1 element") +
                                  "_vorna::__private229::Ok(S(__field0))")) +
           "_vorna::Deserializer::deserialize_newtype_struct(__deserializer, "
           "\"S\", " + visitor("S") + ")"},
      {"struct S();",
       scaffold("S", "tuple struct S",
                visit_seq("_", "_vorna::__private229::Ok(S())")) +
           "_vorna::Deserializer::deserialize_tuple_struct(__deserializer, "
           "\"S\", 0usize, " + visitor("S") + ")"},
      {"struct S(#[vorna(skip)] u8, #[vorna(skip)] u16);",
       scaffold("S", "tuple struct S",
                visit_seq("_", "let __field0 = " + default_u8 +
                                   "; let __field1 = " + default_u8 +
                                   "; _vorna::__private229::Ok(S(__field0, "
                                   "__field1))")) +
           "_vorna::Deserializer::deserialize_tuple_struct(__deserializer, "
           "\"S\", 0usize, " + visitor("S") + ")"},
      // A skipped newtype field is never read into, in either method: the
      // wrapped value is read and ignored.
      {"struct S(#[vorna(skip)] u8);",
       scaffold("S", "tuple struct S",
                "#[inline] fn visit_newtype_struct<__E>(self, __e: __E)"
                " -> _vorna::__private229::Result<Self::Value, __E::Error>"
                " where __E: _vorna::Deserializer<'de>, {"
                " let _ = <_vorna::de::IgnoredAny as _vorna::Deserialize>::deserialize(__e)?;"
                " let __field0: u8 = " + default_u8 + ";"
                " _vorna::__private229::Ok(S(__field0)) }" +
                    visit_seq("_", "let __field0 = " + default_u8 +
                                       "; _vorna::__private229::Ok(S(__field0))")) +
           "_vorna::Deserializer::deserialize_newtype_struct(__deserializer, "
           "\"S\", " + visitor("S") + ")"},
      // ... and takes the container default's field where that applies.
      {R"(#[vorna(default = "make")] struct S(#[vorna(skip)] u8);)",
       scaffold("S", "tuple struct S",
                "#[inline] fn visit_newtype_struct<__E>(self, __e: __E)"
                " -> _vorna::__private229::Result<Self::Value, __E::Error>"
                " where __E: _vorna::Deserializer<'de>, {"
                " let _ = <_vorna::de::IgnoredAny as _vorna::Deserialize>::deserialize(__e)?;"
                " let __default: Self::Value = make();"
                " let __field0: u8 = __default.0;"
                " _vorna::__private229::Ok(S(__field0)) }" +
                    visit_seq("_", "let __default: Self::Value = make();"
                                   " let __field0 = __default.0;"
                                       " _vorna::__private229::Ok(S(__field0))")) +
           "_vorna::Deserializer::deserialize_newtype_struct(__deserializer, "
           "\"S\", " + visitor("S") + ")"},
      // The container's text replaces the default one, in `expecting` and
      // in the sequence's errors; `rename` changes only the dispatch name.
      {R"(#[vorna(expecting = "a pair", rename = "P")] struct S(A, B);)",
       scaffold("S", "a pair",
                visit_seq("mut __seq",
                          element("__field0", "A", 0, "a pair") +
                              element("__field1", "B", 1, "a pair") +
                              "_vorna::__private229::Ok(S(__field0, __field1))")) +
           "_vorna::Deserializer::deserialize_tuple_struct(__deserializer, "
           "\"P\", 2usize, " + visitor("S") + ")"},
      // A remote newtype with a getter builds the local type and converts.
      {R"(#[vorna(remote = "r::M")] struct M(#[vorna(getter = "r::M::get")] u8);)",
       scaffold("r::M", "tuple struct M",
                "#[inline] fn visit_newtype_struct<__E>(self, __e: __E)"
                " -> _vorna::__private229::Result<Self::Value, __E::Error>"
                " where __E: _vorna::Deserializer<'de>, {"
                " let __field0: u8 = <u8 as _vorna::Deserialize>::deserialize(__e)?;"
                " _vorna::__private229::Ok(_vorna::__private229::Into::<r::M>::"
                "into(M(__field0))) }" +
                    visit_seq("mut __seq",
                              element("__field0", "u8", 0,
                                      "tuple struct M with 1 element") +
                                  "_vorna::__private229::Ok(_vorna::__private229"
                                  "::Into::<r::M>::into(M(__field0)))")) +
           "_vorna::Deserializer::deserialize_newtype_struct(__deserializer, "
           "\"M\", " + visitor("r::M") + ")"},
      // Without getters the remote path is built directly.
      {R"(#[vorna(remote = "r::M")] struct M(u8, u16);)",
       scaffold("r::M", "tuple struct M",
                visit_seq("mut __seq",
                          element("__field0", "u8", 0,
                                  "tuple struct M with 2 elements") +
                              element("__field1", "u16", 1,
                                      "tuple struct M with 2 elements") +
                              "_vorna::__private229::Ok(r::M(__field0, __field1))")) +
           "_vorna::Deserializer::deserialize_tuple_struct(__deserializer, "
           "\"M\", 2usize, " + visitor("r::M") + ")"},
      // The Static form: `'static` for `'de`, no `'de` parameter.
      {"struct S(&'static str, u8);",
       scaffold("S", "tuple struct S",
                visit_seq("mut __seq",
                          element("__field0", "&'static str", 0,
                                  "tuple struct S with 2 elements") +
                              element("__field1", "u8", 1,
                                      "tuple struct S with 2 elements") +
                              "_vorna::__private229::Ok(S(__field0, __field1))",
                          "'static"),
                "'static") +
           "_vorna::Deserializer::deserialize_tuple_struct(__deserializer, "
           "\"S\", 2usize, " + visitor("S") + ")"},
      {"struct S(&'static str);",
       scaffold("S", "tuple struct S",
                "#[inline] fn visit_newtype_struct<__E>(self, __e: __E)"
                " -> _vorna::__private229::Result<Self::Value, __E::Error>"
                " where __E: _vorna::Deserializer<'static>, {"
                " let __field0: &'static str ="
                " <&'static str as _vorna::Deserialize>::deserialize(__e)?;"
                " _vorna::__private229::Ok(S(__field0)) }" +
                    visit_seq("mut __seq",
                              element("__field0", "&'static str", 0,
                                      "tuple struct S with 1 element") +
                                  "_vorna::__private229::Ok(S(__field0))",
                              "'static"),
                "'static") +
           "_vorna::Deserializer::deserialize_newtype_struct(__deserializer, "
           "\"S\", " + visitor("S") + ")"},
      // Generics: the head repeats the bounds, the type names carry none.
      {"struct S<'a, T>(&'a str, T);",
       R"(#[doc(hidden)]
          struct __Visitor<'de: 'a, 'a, T> where T: _vorna::Deserialize<'de> {
            marker: _vorna::__private229::PhantomData<S<'a, T> >,
            lifetime: _vorna::__private229::PhantomData<&'de ()>,
          }
          #[automatically_derived]
          impl<'de: 'a, 'a, T> _vorna::de::Visitor<'de> for __Visitor<'de, 'a, T>
          where T: _vorna::Deserialize<'de> {
            type Value = S<'a, T>;
            fn expecting(&self, __formatter: &mut _vorna::__private229::Formatter)
                -> _vorna::__private229::fmt::Result {
              _vorna::__private229::Formatter::write_str(__formatter, "tuple struct S")
            }
            )" + visit_seq("mut __seq",
                           element("__field0", "&'a str", 0,
                                   "tuple struct S with 2 elements") +
                               element("__field1", "T", 1,
                                       "tuple struct S with 2 elements") +
                               "_vorna::__private229::Ok(S(__field0, __field1))") +
           R"(
          }
          _vorna::Deserializer::deserialize_tuple_struct(__deserializer, "S", 2usize,
              __Visitor {
                marker: _vorna::__private229::PhantomData::<S<'a, T> >,
                lifetime: _vorna::__private229::PhantomData,
              }))"},
  };
  for (const Case& c : cases) {
    // Puts the Rust item into each failure message; without it all the cases would fail at the
    // same line with nothing to tell them apart.
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    // A fatal check, so the body is not generated without parameters. It returns from the whole
    // test, which means that the cases after a failing one do not run.
    ASSERT_TRUE(m.params);
    EXPECT_DE_TOKENS(de_body_tokens(m), c.body);
  }
}

// The case stores the kind and not a finished `TupleMode`, because the mode is built from the
// variant's identifier, which exists only once `source` has been parsed.
struct VariantCase {
  // The enum; its first variant is read.
  std::string source;
  // The mode.
  de::tuple::TupleMode::Kind kind;
  // The generated body as Rust text.
  std::string body;
};

// The variant's fields go straight to `de::tuple::deserialize`, so what is compared is the code
// for one variant, without the selection of a variant around it. The visitor's value is the whole
// enum `E`, and `E::V` appears only as the constructor and in the texts.
TEST(DeTuple, VariantBodies) {
  using Kind = de::tuple::TupleMode::Kind;
  // Shared by the first two cases: for the same variant the visitor does not depend on the mode,
  // and only the call that starts it differs, `tuple_variant` on `__variant` or
  // `deserialize_tuple` on `__deserializer`.
  const std::string ab =
      visit_seq("mut __seq",
                element("__field0", "A", 0, "tuple variant E::V with 2 elements") +
                    element("__field1", "B", 1,
                            "tuple variant E::V with 2 elements") +
                    "_vorna::__private229::Ok(E::V(__field0, __field1))");
  // In the case with a skipped `A`, one field is left to read, so `B` has index 0, the text says
  // "with 1 element" and the call passes `1usize`. The constructor still takes `__field0` and
  // `__field1`, the first from `Default`. With a remote path, `r::E` replaces `E` both as the
  // value type and in the constructor.
  const std::vector<VariantCase> cases = {
      {"enum E { V(A, B) }", Kind::ExternallyTagged,
       scaffold("E", "tuple variant E::V", ab) +
           "_vorna::de::VariantAccess::tuple_variant(__variant, 2usize, " +
           visitor("E") + ")"},
      {"enum E { V(A, B) }", Kind::Untagged,
       scaffold("E", "tuple variant E::V", ab) +
           "_vorna::Deserializer::deserialize_tuple(__deserializer, 2usize, " +
           visitor("E") + ")"},
      // Skipped fields are not counted; a variant of zero kept fields takes
      // `_`.
      {"enum E { V(#[vorna(skip_deserializing)] A, B) }", Kind::Untagged,
       scaffold("E", "tuple variant E::V",
                visit_seq("mut __seq",
                          "let __field0 = _vorna::__private229::Default::default();" +
                              element("__field1", "B", 0,
                                      "tuple variant E::V with 1 element") +
                              "_vorna::__private229::Ok(E::V(__field0, __field1))")) +
           "_vorna::Deserializer::deserialize_tuple(__deserializer, 1usize, " +
           visitor("E") + ")"},
      {"enum E { V() }", Kind::ExternallyTagged,
       scaffold("E", "tuple variant E::V",
                visit_seq("_", "_vorna::__private229::Ok(E::V())")) +
           "_vorna::de::VariantAccess::tuple_variant(__variant, 0usize, " +
           visitor("E") + ")"},
      {R"(#[vorna(expecting = "an E", remote = "r::E")] enum E { V(A, B) })",
       Kind::ExternallyTagged,
       scaffold("r::E", "an E",
                visit_seq("mut __seq",
                          element("__field0", "A", 0, "an E") +
                              element("__field1", "B", 1, "an E") +
                              "_vorna::__private229::Ok(r::E::V(__field0, "
                              "__field1))")) +
           "_vorna::de::VariantAccess::tuple_variant(__variant, 2usize, " +
           visitor("r::E") + ")"},
  };
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.source);
    DeModel m = de_model(c.source);
    ASSERT_TRUE(m.params);
    // Refers into the model, so `m` has to outlive it. `front()` needs an enum with at least one
    // variant, which every source in the table has.
    const internals::ast::Variant& variant = m.cont().data.variants.front();
    // Any kind other than `Untagged` is built as externally tagged, so a case of a further kind
    // needs its own branch here.
    de::tuple::TupleMode mode =
        c.kind == Kind::Untagged
            ? de::tuple::TupleMode::untagged(variant.ident)
            : de::tuple::TupleMode::externally_tagged(variant.ident);
    // The attributes passed are those of the enum, not of the variant. That is how `expecting =
    // "an E"` reaches both `expecting` and the length errors.
    EXPECT_DE_TOKENS(de_stmts(de::tuple::deserialize(*m.params, variant.fields,
                                                     m.cont().attrs, mode)),
                     c.body);
  }
}

// The user's function takes the place of the `<Vec<u8> as Deserialize>::deserialize` call and
// receives `__e` itself, so a newtype needs no wrapper struct. The field's type remains on the
// `let`.
TEST(DeTuple, NewtypeWithFunction) {
  DeModel m = de_model(R"(struct S(#[vorna(deserialize_with = "f")] Vec<u8>);)");
  ASSERT_TRUE(m.params);
  // The first argument is the path used as the constructor in `Ok(S(..))`. The function returns
  // only the method, without the visitor's impl around it.
  EXPECT_DE_TOKENS(de::tuple::deserialize_newtype_struct(
                       ser_token_stream_of("S"), *m.params,
                       m.cont().data.fields.front(), m.cont().attrs),
                   R"(#[inline]
                      fn visit_newtype_struct<__E>(self, __e: __E)
                          -> _vorna::__private229::Result<Self::Value, __E::Error>
                      where __E: _vorna::Deserializer<'de>,
                      {
                        let __field0: Vec<u8> = f(__e)?;
                        _vorna::__private229::Ok(S(__field0))
                      })");
}

// The tokens after the `nth` identifier `ident`: the span of the group's
// opening delimiter and of the punctuation after it, searched depth first.
struct CallSpans {
  // What the opening parenthesis covers.
  std::string open;
  // What the `?` after the group covers.
  std::string question;
};
bool find_call(const LexedSource& source, syntax::TokenSlice tokens,
               std::string_view ident, size_t& nth, CallSpans& out) {
  std::vector<syntax::TokenTree> trees = trees_of(tokens);
  for (size_t i = 0; i < trees.size(); ++i) {
    syntax::TokenTree tree = trees[i];
    if (tree.is_group()) {
      if (find_call(source, tree.stream(), ident, nth, out)) return true;
      continue;
    }
    if (!tree.is_ident(ident)) continue;
    if (nth-- > 0) continue;
    if (i + 2 >= trees.size() || !trees[i + 2].is_punct('?')) return false;
    out.open = source.covered(trees[i + 1].span_open());
    out.question = source.covered(trees[i + 2].span());
    return true;
  }
  return false;
}
CallSpans call_spans(const LexedSource& source,
                     const syntax::TokenStream& tokens, std::string_view ident,
                     size_t nth = 0) {
  CallSpans out{"<missing>", "<missing>"};
  find_call(source, tokens, ident, nth, out);
  return out;
}

// The newtype read names the field in its call path and the attribute in
// a function call; the dispatch name is the name's literal.
TEST(DeTuple, Spans) {
  {
    // The `pub` makes the two spans distinguishable: the field's span shows as its first token,
    // `pub`, while the type's own token shows as `u64`.
    DeModel m = de_model("struct Meters(pub u64);");
    ASSERT_TRUE(m.params);
    const LexedSource& source = m.model->source;
    syntax::TokenStream method = de::tuple::deserialize_newtype_struct(
        ser_token_stream_of("Meters"), *m.params, m.cont().data.fields.front(),
        m.cont().attrs);
    // All of the path that names the trait carries the field's span, so a compiler error about a
    // type that does not implement it points at the field.
    EXPECT_EQ(ident_span_text(source, method, "as"), "pub");
    EXPECT_EQ(ident_span_text(source, method, "Deserialize"), "pub");
    EXPECT_EQ(ident_span_text(source, method, "deserialize"), "pub");
    // `u64` occurs twice in the method, in the `let` annotation and in `<u64 as ..>`, hence the
    // count. The type keeps its own span even inside a path that otherwise has the field's.
    EXPECT_EQ(ident_span_text(source, method, "u64", 1), "u64");
    // `__e` occurs as the parameter and as the argument of the call, so this one needs a count as
    // well.
    EXPECT_EQ(ident_span_text(source, method, "__e", 1), "<call site>");
    CallSpans call = call_spans(source, method, "deserialize");
    // Only the path takes the field's span here; the parentheses and the `?` do not. With a
    // function given by attribute they follow the path instead, as the second block checks.
    EXPECT_EQ(call.open, "<call site>");
    EXPECT_EQ(call.question, "<call site>");

    syntax::TokenStream body = de_body_tokens(m);
    // Without `rename` the literal has the span of the struct's identifier, so the covered text
    // has no quotes. The `expecting` text is put together by the generator and matches no single
    // place in the input.
    EXPECT_EQ(literal_span_text(source, body, "\"Meters\""), "Meters");
    EXPECT_EQ(literal_span_text(source, body, "\"tuple struct Meters\""),
              "<call site>");
    // visit_seq reads the element with the field's span too.
    EXPECT_EQ(ident_span_text(source, body, "next_element"), "pub");
  }
  {
    // `with = "m"` is called as `m::deserialize(__e)?`, so the search for `deserialize` below
    // finds the user's function and not the trait's.
    DeModel m = de_model(
        R"(#[vorna(rename = "M")] struct S(#[vorna(with = "m")] u64);)");
    ASSERT_TRUE(m.params);
    const LexedSource& source = m.model->source;
    syntax::TokenStream method = de::tuple::deserialize_newtype_struct(
        ser_token_stream_of("S"), *m.params, m.cont().data.fields.front(),
        m.cont().attrs);
    // The path is parsed out of a string literal, so its tokens cover the whole literal, quotes
    // included.
    EXPECT_EQ(ident_span_text(source, method, "m"), "\"m\"");
    EXPECT_EQ(ident_span_text(source, method, "__e", 1), "<call site>");
    CallSpans call = call_spans(source, method, "deserialize");
    EXPECT_EQ(call.open, "\"m\"");
    EXPECT_EQ(call.question, "\"m\"");
    // A renamed type takes the span of the attribute's value, quotes included, where `Meters`
    // above had the bare identifier.
    EXPECT_EQ(literal_span_text(source, de_body_tokens(m), "\"M\""), "\"M\"");
  }
}

// A flattened field that is read has no place in a sequence; the model's
// own check refuses it first, so only a bypassed model gets here.
TEST(DeTuple, FlattenStops) {
  // The second field keeps this from being a newtype, so the flattened field is met on the way
  // through the sequence.
  std::unique_ptr<Model> model = build_model(
      "struct S(#[vorna(flatten)] M, u8);", internals::Derive::Deserialize);
  ASSERT_TRUE(model->container);
  // Shows that the model's check did report the field; the container is present all the same,
  // which is what lets the generator be called on it.
  ASSERT_FALSE(model->errors.empty());
  de::Parameters params = de::Parameters::new_(*model->container);
  try {
    // The result is dropped, as this call is expected to throw. If it returns, the next statement
    // records the failure.
    de::tuple::deserialize(params, model->container->data.fields,
                           model->container->attrs,
                           de::tuple::TupleMode::plain());
    ADD_FAILURE() << "no stop";
  } catch (const syntax::InternalError& error) {
    // `what()` returns a C string, so the texts have to be compared by content; `EXPECT_EQ` would
    // compare the pointers.
    EXPECT_STREQ(error.what(),
                 "tuples and tuple variants cannot have flatten fields");
  }
}

}  // namespace
