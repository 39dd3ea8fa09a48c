// Identifier types: the hidden `__Field` enum that a struct's keys or an
// enum's tags are read into, the visitor methods that turn an index, a name
// or bytes into one identifier value, and the body of an enum that the user
// marks as a field or variant identifier.
#include <string>
#include <utility>

#include "de/de.h"
#include "private.h"
#include "syntax/error.h"
#include "syntax/literal.h"
#include "syntax/quote.h"

namespace de::identifier {

namespace {

using internals::name::Name;

// The match arms of every accepted name, one per name, entries in list
// order and names in set order.
struct NameArms {
  // The names, printed as string literals at their own spans.
  syntax::List<Name> names;
  // The same names as byte-string literals at the call site.
  syntax::List<syntax::Lit> byte_names;
  // The value each name produces.
  syntax::List<syntax::Ident> idents;
};

// Collects the name arms of `entries`.
NameArms identifier_name_arms(const syntax::List<FieldWithAliases>& entries) {
  // The three lists grow in lockstep, since the templates pair them by position. An entry `X` that
  // accepts "a" and "b" adds two rows, "a" to `X` and "b" to `X`. An entry with an empty name set
  // adds none and can then be reached by index only.
  NameArms arms;
  for (const FieldWithAliases& entry : entries) {
    for (const Name& name : *entry.aliases) {
      arms.names.push_back(name);
      arms.byte_names.push_back(syntax::Lit{
          syntax::byte_string_literal(name.value), syntax::Span::call_site()});
      arms.idents.push_back(entry.ident);
    }
  }
  return arms;
}

// The methods that buffer any primitive key as content for a flattened
// field, in place of the index-matching `visit_u64`.
syntax::TokenStream capture_methods() {
  // One row gives one generated method: its name, the Rust type of its argument and the `Content`
  // variant that wraps the value. `visit_unit` has no argument to wrap, so it is written out by
  // hand in the template.
  struct Row {
    const char* method;
    const char* ty;
    const char* variant;
  };
  static constexpr Row kRows[] = {
      {"visit_bool", "bool", "Bool"}, {"visit_i8", "i8", "I8"},
      {"visit_i16", "i16", "I16"},    {"visit_i32", "i32", "I32"},
      {"visit_i64", "i64", "I64"},    {"visit_u8", "u8", "U8"},
      {"visit_u16", "u16", "U16"},    {"visit_u32", "u32", "U32"},
      {"visit_u64", "u64", "U64"},    {"visit_f32", "f32", "F32"},
      {"visit_f64", "f64", "F64"},    {"visit_char", "char", "Char"},
  };
  syntax::List<syntax::Ident> methods;
  syntax::List<syntax::Ident> types;
  syntax::List<syntax::Ident> variants;
  for (const Row& row : kRows) {
    methods.push_back(syntax::Ident::make(row.method));
    types.push_back(syntax::Ident::make(row.ty));
    variants.push_back(syntax::Ident::make(row.variant));
  }
  syntax::TokenStream out;
  // Each method wraps the key in `__Field::__other`, so the enum has to declare a variant of that
  // name holding a `Content`. Here it can only come from the `catch_all` passed to
  // `deserialize_generated`.
  VORNA_QUOTE(out, R"(
    #(
      fn #method<__E>(self, __value: #ty)
          -> _vorna::#private::Result<Self::Value, __E>
      where
        __E: _vorna::de::Error,
      {
        _vorna::#private::Ok(__Field::__other(
            _vorna::#private::de::Content::#variant(__value)))
      }
    )*
    fn visit_unit<__E>(self) -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      _vorna::#private::Ok(__Field::__other(
          _vorna::#private::de::Content::Unit))
    }
  )",
              {"method", methods}, {"ty", types}, {"variant", variants},
              {"private", private_::Private{}});
  return out;
}

// The index-matching `visit_u64`: entry `i` for the index `i`u64.
syntax::TokenStream visit_u64_method(
    const syntax::TokenStream& this_value,
    const syntax::List<FieldWithAliases>& entries,
    const syntax::TokenStream& unknown_index_arm) {
  syntax::List<syntax::LitInt> indices;
  syntax::List<syntax::Ident> idents;
  // An index counts entries, not names: with `A` accepting "a" and "x", then `B` accepting "b", 0
  // gives `A` and 1 gives `B`. Reordering the entries therefore changes which value an index
  // means. With no entries only the `_` arm is left.
  for (size_t i = 0; i < entries.size(); ++i) {
    indices.push_back(syntax::lit_u64(i));
    idents.push_back(entries[i].ident);
  }
  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    fn visit_u64<__E>(self, __value: u64)
        -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      match __value {
        #(#index => _vorna::#private::Ok(#this_value::#ident),)*
        _ => #unknown_index_arm,
      }
    }
  )",
              {"private", private_::Private{}}, {"index", indices},
              {"this_value", this_value}, {"ident", idents},
              {"unknown_index_arm", unknown_index_arm});
  return out;
}

}  // namespace

// Builds the hidden enum, its visitor and its `Deserialize` impl as one block of items. The match
// arms come from `deserialize_identifier`; this function settles whether unknown keys are
// collected, and declares the enum variants that those arms construct.
fragment::Fragment deserialize_generated(
    const syntax::List<FieldWithAliases>& entries, bool has_flatten,
    bool is_variant, syntax::Opt<syntax::TokenStream> catch_all,
    syntax::Opt<syntax::TokenStream> fallthrough) {
  // Only struct keys are collected for a flattened field. For an enum's tags the flag stays false
  // even when `has_flatten` is set, so an index is still matched.
  bool collect_other_fields = !is_variant && has_flatten;
  syntax::Opt<syntax::TokenStream> lifetime;
  if (collect_other_fields) {
    // Collected keys may borrow text or bytes from the input, so `__Field` then has to carry the
    // `'de` lifetime. Without collecting it holds no borrowed data and takes no parameter.
    lifetime.emplace();
    VORNA_QUOTE(*lifetime, "<'de>");
  }

  syntax::TokenStream this_value;
  this_value.push_ident("__Field");
  // No borrowed fallthrough is passed, so when keys are collected the borrowed methods use the
  // ordinary one. The null `expecting` selects the default text, and `'de` has to match the
  // lifetime named in the `impl<'de>` header below.
  fragment::Fragment visitor_methods = deserialize_identifier(
      this_value, entries, is_variant, std::move(fallthrough), {},
      collect_other_fields, nullptr, syntax::Lifetime::make("'de"));

  syntax::List<syntax::Ident> idents;
  idents.reserve(entries.size());
  // One enum variant per entry, whatever the number of its names. The name arms and the index arms
  // both refer to these identifiers.
  for (const FieldWithAliases& entry : entries) idents.push_back(entry.ident);

  syntax::TokenStream out;
  // The impl calls `deserialize_identifier` and leaves it to the data format whether the key
  // arrives as an index, a string or bytes; each visitor method yields the same `__Field` value
  // for the same entry. `#catch_all` is pasted as given after the entries, so it has to be a
  // complete variant declaration.
  VORNA_QUOTE(out, R"(
    #[allow(non_camel_case_types)]
    #[doc(hidden)]
    enum __Field #lifetime {
      #(#idents,)*
      #catch_all
    }

    #[doc(hidden)]
    struct __FieldVisitor;

    #[automatically_derived]
    impl<'de> _vorna::de::Visitor<'de> for __FieldVisitor {
      type Value = __Field #lifetime;
      #visitor_methods
    }

    #[automatically_derived]
    impl<'de> _vorna::Deserialize<'de> for __Field #lifetime {
      #[inline]
      fn deserialize<__D>(__deserializer: __D)
          -> _vorna::#private::Result<Self, __D::Error>
      where
        __D: _vorna::Deserializer<'de>,
      {
        _vorna::Deserializer::deserialize_identifier(__deserializer,
                                                     __FieldVisitor)
      }
    }
  )",
              {"lifetime", lifetime}, {"idents", idents},
              {"catch_all", catch_all},
              {"visitor_methods",
               fragment::into_stmts(std::move(visitor_methods))},
              {"private", private_::Private{}});
  return fragment::Fragment::block(std::move(out));
}

// Writes only the body of a `Visitor` impl; the caller supplies the header and the `Value` type. A
// known key becomes `this_value::ident`, and an unknown one runs the fallthrough or, without one,
// gives an error. The same fallthrough tokens are pasted into several methods, so they have to
// compile with `__value` as each type it has there: `u64`, `&str` or `&[u8]`, or `Content` when
// keys are collected.
fragment::Fragment deserialize_identifier(
    const syntax::TokenStream& this_value,
    const syntax::List<FieldWithAliases>& entries, bool is_variant,
    syntax::Opt<syntax::TokenStream> fallthrough,
    syntax::Opt<syntax::TokenStream> borrowed_fallthrough,
    bool collect_other_fields, const std::string* expecting,
    const syntax::Lifetime& borrowed_lifetime) {
  std::string expecting_text = expecting != nullptr ? *expecting
                               : is_variant         ? "variant identifier"
                                                    : "field identifier";
  NameArms arms = identifier_name_arms(entries);

  // The result for a name that no entry accepts.
  syntax::TokenStream unknown_arm;
  // A fallthrough wins over the errors. The error arms name `VARIANTS` or `FIELDS`, so without a
  // fallthrough the generated code needs that constant in scope. They also take `__value` as text,
  // whereas collecting turns it into `Content` first, so a caller that collects has to pass a
  // fallthrough.
  if (fallthrough) {
    unknown_arm = *fallthrough;
  } else if (is_variant) {
    VORNA_QUOTE(unknown_arm,
                "_vorna::#private::Err("
                "_vorna::de::Error::unknown_variant(__value, VARIANTS))",
                {"private", private_::Private{}});
  } else {
    VORNA_QUOTE(unknown_arm,
                "_vorna::#private::Err("
                "_vorna::de::Error::unknown_field(__value, FIELDS))",
                {"private", private_::Private{}});
  }

  // Without a fallthrough, unknown bytes become text for the error.
  syntax::TokenStream bytes_to_str;
  // The conversion is lossy so that bytes that are not valid UTF-8 still lead to the unknown-name
  // error, with replacement characters in the text. A fallthrough gets the original bytes instead.
  if (!fallthrough && !collect_other_fields) {
    VORNA_QUOTE(bytes_to_str,
                "let __value = &_vorna::#private::from_utf8_lossy(__value);",
                {"private", private_::Private{}});
  }

  // The statements that rebind an unknown key as buffered content.
  syntax::TokenStream string_content;
  syntax::TokenStream str_content;
  syntax::TokenStream byte_buf_content;
  syntax::TokenStream bytes_content;
  // Each snippet shadows `__value`, so the arm pasted after it sees `Content` under the same name.
  // When nothing is collected the four streams stay empty and add no statement.
  if (collect_other_fields) {
    // The string passed to `visit_str` is only borrowed for the call, so the key is copied into an
    // owned `String`. `ByteBuf` below copies for the same reason.
    VORNA_QUOTE(string_content, R"(
      let __value = _vorna::#private::de::Content::String(
          _vorna::#private::ToString::to_string(__value));
    )",
                {"private", private_::Private{}});
    // Text from `visit_borrowed_str` lives as long as the input, so it is kept by reference with
    // no copy. `Bytes` below does the same for borrowed bytes.
    VORNA_QUOTE(str_content,
                "let __value = _vorna::#private::de::Content::Str(__value);",
                {"private", private_::Private{}});
    VORNA_QUOTE(byte_buf_content,
                "let __value = "
                "_vorna::#private::de::Content::ByteBuf(__value.to_vec());",
                {"private", private_::Private{}});
    VORNA_QUOTE(bytes_content,
                "let __value = _vorna::#private::de::Content::Bytes(__value);",
                {"private", private_::Private{}});
  }

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    fn expecting(&self, __formatter: &mut _vorna::#private::Formatter)
        -> _vorna::#private::fmt::Result {
      _vorna::#private::Formatter::write_str(__formatter, #expecting)
    }
  )",
              {"private", private_::Private{}},
              {"expecting", syntax::lit_str(expecting_text)});

  // The two branches exclude each other because both define `visit_u64`, and an impl may not
  // define a method twice. When collecting, a numeric key is therefore never taken as a field
  // index: key 0 is buffered as `Content::U64(0)`.
  if (collect_other_fields) {
    out.append(capture_methods());
  } else {
    syntax::TokenStream unknown_index_arm;
    if (fallthrough) {
      unknown_index_arm = *fallthrough;
    } else {
      // The bound is the number of entries. Three variants give "variant index 0 <= i < 3", and
      // index 3 is the first one refused.
      std::string message =
          std::string(is_variant ? "variant" : "field") +
          " index 0 <= i < " + std::to_string(entries.size());
      VORNA_QUOTE(unknown_index_arm, R"(
        _vorna::#private::Err(_vorna::de::Error::invalid_value(
            _vorna::de::Unexpected::Unsigned(__value), &#message,))
      )",
                  {"private", private_::Private{}},
                  {"message", syntax::lit_str(message)});
    }
    out.append(visit_u64_method(this_value, entries, unknown_index_arm));
  }

  // Known names are matched before any rebinding, so an accepted key is never copied or buffered.
  // The name lists and `#ident` come from the same `NameArms`, which keeps text and byte arms in
  // agreement.
  VORNA_QUOTE(out, R"(
    fn visit_str<__E>(self, __value: &str)
        -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      match __value {
        #(#names => _vorna::#private::Ok(#this_value::#ident),)*
        _ => {
          #string_content
          #unknown_arm
        }
      }
    }

    fn visit_bytes<__E>(self, __value: &[u8])
        -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      match __value {
        #(#byte_names => _vorna::#private::Ok(#this_value::#ident),)*
        _ => {
          #bytes_to_str
          #byte_buf_content
          #unknown_arm
        }
      }
    }
  )",
              {"private", private_::Private{}}, {"names", arms.names},
              {"this_value", this_value}, {"ident", arms.idents},
              {"string_content", string_content},
              {"unknown_arm", unknown_arm}, {"byte_names", arms.byte_names},
              {"bytes_to_str", bytes_to_str},
              {"byte_buf_content", byte_buf_content});

  // The borrowed methods matter only if the result can keep part of the key, as collected content
  // or through a borrowed fallthrough. Otherwise the methods written so far are the whole body.
  if (!borrowed_fallthrough && !collect_other_fields) {
    return fragment::Fragment::block(std::move(out));
  }

  // The borrowed methods come only with a fallthrough, so the bytes reach it
  // unconverted.
  const syntax::TokenStream& borrowed_arm =
      borrowed_fallthrough ? *borrowed_fallthrough : unknown_arm;
  // These repeat the name arms and differ in the unknown case, where `__value` has the input's
  // lifetime. `#lifetime` has to be the one the caller's `Visitor` impl is declared with, or the
  // signatures would not match the trait.
  VORNA_QUOTE(out, R"(
    fn visit_borrowed_str<__E>(self, __value: &#lifetime str)
        -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      match __value {
        #(#names => _vorna::#private::Ok(#this_value::#ident),)*
        _ => {
          #str_content
          #borrowed_arm
        }
      }
    }

    fn visit_borrowed_bytes<__E>(self, __value: &#lifetime [u8])
        -> _vorna::#private::Result<Self::Value, __E>
    where
      __E: _vorna::de::Error,
    {
      match __value {
        #(#byte_names => _vorna::#private::Ok(#this_value::#ident),)*
        _ => {
          #bytes_to_str
          #bytes_content
          #borrowed_arm
        }
      }
    }
  )",
              {"lifetime", borrowed_lifetime}, {"private", private_::Private{}},
              {"names", arms.names}, {"this_value", this_value},
              {"ident", arms.idents}, {"str_content", str_content},
              {"borrowed_arm", borrowed_arm}, {"byte_names", arms.byte_names},
              {"bytes_to_str", bytes_to_str},
              {"bytes_content", bytes_content});
  return fragment::Fragment::block(std::move(out));
}

// Reads an enum that is itself the identifier. It splits off a last variant that catches the rest,
// turns the other variants into entries, and wraps the methods from `deserialize_identifier` in a
// visitor that is generic like the user's type.
fragment::Fragment deserialize_custom(
    const Parameters& params,
    const syntax::List<internals::ast::Variant>& variants,
    const internals::attr::Container& cattrs) {
  // The caller has to have checked that the container is marked as a field or variant identifier;
  // an unmarked one throws.
  internals::attr::Identifier kind = cattrs.identifier();
  if (kind == internals::attr::Identifier::No) {
    throw syntax::InternalError("internal error: entered unreachable code");
  }
  bool is_variant = kind == internals::attr::Identifier::Variant;

  // The last variant may take every name or index that no other accepts.
  size_t ordinary = variants.size();
  syntax::Opt<syntax::TokenStream> fallthrough;
  syntax::Opt<syntax::TokenStream> borrowed_fallthrough;
  if (!variants.empty()) {
    const internals::ast::Variant& last = variants.back();
    // Only the last position is examined, and `other` is tested before the newtype shape. With
    // `A`, `B` and a last variant `C` marked `other`, `ordinary` drops from 3 to 2: index 0 gives
    // `A`, 1 gives `B`, and 2 or more gives `C`. The key itself is dropped, so no borrowed form is
    // needed.
    if (last.attrs.other()) {
      ordinary -= 1;
      fallthrough.emplace();
      VORNA_QUOTE(*fallthrough, "_vorna::#private::Ok(#this_value::#last)",
                  {"private", private_::Private{}},
                  {"this_value", params.this_value}, {"last", last.ident});
    } else if (last.style == internals::ast::Style::Newtype) {
      ordinary -= 1;
      fallthrough.emplace();
      // The unknown key is handed to the type inside the newtype, which the compiler infers from
      // the constructor given to `map`. That type may still refuse the key, and its error is
      // passed on.
      VORNA_QUOTE(*fallthrough, R"(
        _vorna::#private::Result::map(
            _vorna::Deserialize::deserialize(
                _vorna::#private::de::IdentifierDeserializer::from(__value)),
            #this_value::#last)
      )",
                  {"private", private_::Private{}},
                  {"this_value", params.this_value}, {"last", last.ident});
      borrowed_fallthrough.emplace();
      // The `Borrowed` wrapper marks the key as living as long as the input, so the inner type can
      // keep a reference to it. The plain form above serves keys that are valid only during the
      // call.
      VORNA_QUOTE(*borrowed_fallthrough, R"(
        _vorna::#private::Result::map(
            _vorna::Deserialize::deserialize(
                _vorna::#private::de::IdentifierDeserializer::from(
                    _vorna::#private::de::Borrowed(__value))),
            #this_value::#last)
      )",
                  {"private", private_::Private{}},
                  {"this_value", params.this_value}, {"last", last.ident});
    }
  }

  syntax::List<FieldWithAliases> entries;
  entries.reserve(ordinary);
  // A catching last variant gets no entry, so even its own name goes through the fallthrough.
  // Entries point at the alias sets inside `variants` and do not own them.
  for (size_t i = 0; i < ordinary; ++i) {
    entries.push_back(FieldWithAliases{variants[i].ident,
                                       &variants[i].attrs.aliases()});
  }

  // Without a fallthrough, the unknown-name errors list every name.
  syntax::TokenStream names_const;
  // This test has to come before `fallthrough` is moved into the call below. With a fallthrough,
  // no arm refers to the constant, so none is written.
  if (!fallthrough) {
    syntax::List<internals::name::Name> names;
    for (const FieldWithAliases& entry : entries) {
      for (const internals::name::Name& name : *entry.aliases) {
        names.push_back(name);
      }
    }
    // The constant's name has to agree with the one that the error arms in
    // `deserialize_identifier` use, which is chosen by the same `is_variant`. The list holds
    // aliases as well as main names.
    syntax::Ident const_name =
        syntax::Ident::make(is_variant ? "VARIANTS" : "FIELDS");
    VORNA_QUOTE(names_const, R"(
      #[doc(hidden)]
      const #const_name: &'static [&'static str] = &[#(#names),*];
    )",
                {"const_name", const_name}, {"names", names});
  }

  syntax::TokenStream this_value;
  to_tokens(params.this_value, this_value);
  syntax::Lifetime delife = params.de_lifetime();
  // Collecting is off, as there is no flattened field here, so `visit_u64` matches indices. The
  // container's own `expecting` text is used if it is set, and a null pointer falls back to the
  // default.
  fragment::Fragment visitor_methods = deserialize_identifier(
      this_value, entries, is_variant, std::move(fallthrough),
      std::move(borrowed_fallthrough), false, cattrs.expecting(), delife);

  GenericsWithDe generics = params.generics_with_de_lifetime();
  syntax::TokenStream out;
  // The visitor is an item inside a function body and cannot use the outer generics, so it
  // declares them again together with the deserializer lifetime. Rust rejects unused parameters on
  // a struct, hence the two `PhantomData` fields, which hold no data. The names constant stands in
  // the same block, where the error arms can see it.
  VORNA_QUOTE(out, R"(
    #names_const

    #[doc(hidden)]
    struct __FieldVisitor #de_impl_generics #where_clause {
      marker: _vorna::#private::PhantomData<#this_type #ty_generics>,
      lifetime: _vorna::#private::PhantomData<&#delife ()>,
    }

    #[automatically_derived]
    impl #de_impl_generics _vorna::de::Visitor<#delife>
        for __FieldVisitor #de_ty_generics #where_clause {
      type Value = #this_type #ty_generics;
      #visitor_methods
    }

    let __visitor = __FieldVisitor {
      marker: _vorna::#private::PhantomData::<#this_type #ty_generics>,
      lifetime: _vorna::#private::PhantomData,
    };
    _vorna::Deserializer::deserialize_identifier(__deserializer, __visitor)
  )",
              {"names_const", std::move(names_const)},
              {"de_impl_generics", generics.de_impl_generics},
              {"where_clause", generics.where_clause},
              {"private", private_::Private{}},
              {"this_type", params.this_type},
              {"ty_generics", generics.ty_generics}, {"delife", delife},
              {"de_ty_generics", generics.de_ty_generics},
              {"visitor_methods",
               fragment::into_stmts(std::move(visitor_methods))});
  return fragment::Fragment::block(std::move(out));
}

}  // namespace de::identifier
