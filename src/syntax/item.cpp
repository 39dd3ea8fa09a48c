// Derive inputs: visibility, fields, variants and the item itself.
#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace {

// True when the group after `pub` is a restriction: `(crate)`, `(self)`,
// `(super)` or `(in path)`, not a tuple field's parenthesized type.
bool is_restriction(TokenTree group) {
  // `in` is enough whatever follows it, but the other words must stand alone. `pub (crate)` is a
  // restriction, while in `pub (crate::A, u8)` a second token follows `crate`, so the group is a
  // tuple type.
  TokenSlice inner = group.stream();
  TokenTree first = inner.at(0);
  if (first.is_ident("in")) return true;
  return !inner.at(1) &&
         (first.is_ident("crate") || first.is_ident("self") ||
          first.is_ident("super"));
}

// A field's type; a type the parser does not model is kept as its tokens
// up to the next `,`.
Type parse_field_type(ParseStream& input) {
  // Remembered so that a failed or partial attempt by parse_type can be undone.
  size_t start = input.position();
  try {
    Type ty = parse_type(input);
    // Success alone is not enough: a type that ends before the `,` or the end of input means only
    // part of it was understood, so the raw fallback is used.
    if (input.is_empty() || input.peek_op(",")) return ty;
  } catch (const internal::DepthError&) {
    // Caught ahead of the general handler so that a nesting-depth failure leaves this function
    // instead of turning into a verbatim type.
    throw;
  } catch (const Error&) {
  }
  // Reached after an ordinary parse error and after a partial match alike. The rewind makes the
  // verbatim type hold all of its tokens, not just those parse_type left over.
  input.set_position(start);
  TokenSlice tokens = internal::scan_verbatim_until_comma(input);
  // With no tokens before the comma, as in `a: ,`, there is nothing to keep verbatim.
  if (tokens.empty()) throw input.error("expected type");
  return Type{TypeVerbatim{tokens.to_stream()}};
}

Field parse_named_field(ParseStream& input) {
  Field field;
  field.attrs = parse_outer_attributes(input);
  field.vis = parse_visibility(input);
  field.ident = internal::parse_declared_name(input);
  field.colon = input.expect_op(":");
  field.ty = parse_field_type(input);
  return field;
}

// Leaves `ident` and `colon` unset, which lets tuple fields share the Field type and its printer
// with named ones.
Field parse_unnamed_field(ParseStream& input) {
  Field field;
  field.attrs = parse_outer_attributes(input);
  field.vis = parse_visibility(input);
  field.ty = parse_field_type(input);
  return field;
}

// With neither braces nor parentheses, `fields` keeps its default and the variant is a unit. The
// discriminant is tested separately, so it may follow any of the three shapes.
Variant parse_variant(ParseStream& input) {
  Variant variant;
  variant.attrs = parse_outer_attributes(input);
  variant.vis = parse_visibility(input);
  variant.ident = internal::parse_declared_name(input);
  if (input.peek_group(Delimiter::Brace)) {
    variant.fields = Fields(parse_fields_named(input));
  } else if (input.peek_group(Delimiter::Parenthesis)) {
    variant.fields = Fields(parse_fields_unnamed(input));
  }
  if (input.peek_op("=")) {
    Discriminant discriminant;
    discriminant.eq = input.expect_op("=");
    discriminant.expr = parse_expr(input);
    variant.discriminant = std::move(discriminant);
  }
  return variant;
}

// Besides returning the data, this stores the where clause in the caller's `generics`. The clause
// comes before a brace body or a unit struct's `;`, but after the fields of a tuple struct, hence
// the two places that parse it.
DataStruct parse_struct_data(ParseStream& input, Ident keyword,
                             Generics& generics) {
  DataStruct data;
  data.struct_token = std::move(keyword);
  generics.where_clause = parse_where_clause(input);
  // Parentheses are taken as fields only if no `where` came first. The earlier attempt therefore
  // found nothing, and assigning the clause again below loses nothing.
  if (!generics.where_clause && input.peek_group(Delimiter::Parenthesis)) {
    data.fields = Fields(parse_fields_unnamed(input));
    generics.where_clause = parse_where_clause(input);
    data.semi = input.expect_op(";");
    return data;
  }
  if (input.peek_group(Delimiter::Brace)) {
    data.fields = Fields(parse_fields_named(input));
    // Returns without looking for a `;`, so `semi` stays unset. A `;` after the body is left over
    // for the expect_end call in parse_derive_input.
    return data;
  }
  if (input.peek_op(";")) {
    data.semi = input.expect_op(";");
    return data;
  }
  Lookahead lookahead(input);
  // These peeks only gather the alternatives for the error. `where` and parentheses are offered
  // only while no where clause has been read, matching what the code above would accept.
  if (!generics.where_clause) {
    lookahead.peek_keyword("where");
    lookahead.peek_group(Delimiter::Parenthesis);
  }
  lookahead.peek_group(Delimiter::Brace);
  lookahead.peek_op(";");
  throw lookahead.error();
}

DataEnum parse_enum_data(ParseStream& input, Ident keyword,
                         Generics& generics) {
  DataEnum data;
  data.enum_token = std::move(keyword);
  generics.where_clause = parse_where_clause(input);
  TokenTree group = input.expect_group(Delimiter::Brace, "curly braces");
  data.brace = DelimSpan::of(group);
  ParseStream inner = input.nested(group);
  // An empty body is allowed. Leaving the loop before the separator makes the last comma optional,
  // while a missing comma between two variants fails in expect_op.
  while (!inner.is_empty()) {
    data.variants.push_value(parse_variant(inner));
    if (inner.is_empty()) break;
    data.variants.push_separator(inner.expect_op(","));
  }
  return data;
}

DataUnion parse_union_data(ParseStream& input, Ident keyword,
                           Generics& generics) {
  DataUnion data;
  data.union_token = std::move(keyword);
  generics.where_clause = parse_where_clause(input);
  if (!input.peek_group(Delimiter::Brace)) throw input.error("expected curly braces");
  data.fields = parse_fields_named(input);
  return data;
}

// Prints `where` even with no predicate, since the item had it written.
void print_item_where(const Opt<WhereClause>& clause,
                      TokenStream& out) {
  if (!clause) return;
  // The WhereClause printer drops a clause without predicates, so the keyword is printed directly
  // here: `struct S where {}` keeps its `where`.
  if (clause->predicates.empty()) {
    to_tokens(clause->where_token, out);
    return;
  }
  to_tokens(*clause, out);
}

// True for the invisible group a macro's `$vis` gives: empty, or holding
// just a visibility.
bool is_visibility_group(TokenTree group) {
  // Invisible groups can wrap other fragments too, such as a type, so the contents decide. A group
  // holding `u8` is refused and stays in place for the type parser.
  if (!group.is_group(Delimiter::None)) return false;
  TokenSlice inner = group.stream();
  if (inner.empty()) return true;
  if (!inner.at(0).is_ident("pub")) return false;
  TokenTree second = inner.at(1);
  // `pub` may stand alone or be followed by one restriction and nothing else: `pub(crate)` passes,
  // but `pub(u8)` and `pub(crate) u8` do not.
  return !second ||
         (!inner.at(2) && second.is_group(Delimiter::Parenthesis) &&
          is_restriction(second));
}

}  // namespace

// Consumes nothing when there is no visibility and returns the default value, so callers can call
// it without peeking first.
Visibility parse_visibility(ParseStream& input) {
  TokenTree t = input.peek();
  if (is_visibility_group(t)) {
    TokenTree group = input.advance();
    ParseStream inner = input.nested(group);
    // The recursion goes one level deep: the contents are known to be empty or to start with
    // `pub`, so the inner call cannot take this branch again.
    Visibility vis = parse_visibility(inner);
    inner.expect_end();
    // Set even for an empty group, so that printing can put the invisible group back.
    vis.group = DelimSpan::of(group);
    return vis;
  }
  Visibility vis;
  if (!input.peek_keyword("pub")) return vis;
  Ident pub = input.expect_keyword("pub");
  TokenTree group = input.peek();
  // The parentheses have only been peeked at so far. In a tuple field such as `pub (u8, u8)` they
  // stay in the input and are read as the field's type.
  if (!group.is_group(Delimiter::Parenthesis) || !is_restriction(group)) {
    vis = Visibility(std::move(pub));
    return vis;
  }
  TokenTree g = input.advance();
  VisRestricted restricted;
  restricted.pub_token = std::move(pub);
  restricted.paren = DelimSpan::of(g);
  ParseStream inner = input.nested(g);
  if (inner.peek_keyword("in")) restricted.in_token = inner.expect_keyword("in");
  restricted.path = parse_mod_style_path(inner);
  // is_restriction does not look beyond `in`, so leftovers after the path have to be caught here.
  inner.expect_end();
  vis = Visibility(std::move(restricted));
  return vis;
}

// Serves structs, unions and enum variants. `{}` gives an empty list with its brace span, which
// stays distinct from having no fields at all.
FieldsNamed parse_fields_named(ParseStream& input) {
  FieldsNamed fields;
  TokenTree group = input.expect_group(Delimiter::Brace, "curly braces");
  fields.brace = DelimSpan::of(group);
  ParseStream inner = input.nested(group);
  while (!inner.is_empty()) {
    fields.named.push_value(parse_named_field(inner));
    if (inner.is_empty()) break;
    fields.named.push_separator(inner.expect_op(","));
  }
  return fields;
}

FieldsUnnamed parse_fields_unnamed(ParseStream& input) {
  FieldsUnnamed fields;
  TokenTree group = input.expect_group(Delimiter::Parenthesis, "parentheses");
  fields.paren = DelimSpan::of(group);
  ParseStream inner = input.nested(group);
  while (!inner.is_empty()) {
    fields.unnamed.push_value(parse_unnamed_field(inner));
    if (inner.is_empty()) break;
    fields.unnamed.push_separator(inner.expect_op(","));
  }
  return fields;
}

// The order of steps matters: the generics must be assigned before the data is parsed, because the
// data parsers write the where clause into `item.generics` and a later assignment would wipe it.
DeriveInput parse_derive_input(TokenSlice tokens) {
  ParseStream input(tokens);
  DeriveInput item;
  item.attrs = parse_outer_attributes(input);
  item.vis = parse_visibility(input);
  Lookahead lookahead(input);
  // Each test runs only if the earlier ones failed. When none match, all three keywords have been
  // tried and the error can name them.
  bool is_struct = lookahead.peek_keyword("struct");
  bool is_enum = !is_struct && lookahead.peek_keyword("enum");
  bool is_union = !is_struct && !is_enum && lookahead.peek_keyword("union");
  if (!is_struct && !is_enum && !is_union) throw lookahead.error();
  Ident keyword = input.expect_ident();
  item.ident = internal::parse_declared_name(input);
  item.generics = parse_generics(input);
  if (is_struct) {
    item.data =
        Data(parse_struct_data(input, std::move(keyword), item.generics));
  } else if (is_enum) {
    item.data = Data(parse_enum_data(input, std::move(keyword), item.generics));
  } else {
    item.data =
        Data(parse_union_data(input, std::move(keyword), item.generics));
  }
  // The slice must hold exactly one item; tokens after it are an error.
  input.expect_end();
  return item;
}

// ---------------------------------------------------------------------------
// Printers

namespace {

// Prints the visibility without its invisible group.
void print_visibility(const Visibility& node, TokenStream& out) {
  // A default visibility has neither form, so nothing is printed for it.
  if (const Ident* pub = node.pub_token()) {
    to_tokens(*pub, out);
    return;
  }
  if (const VisRestricted* restricted = node.restricted()) {
    to_tokens(restricted->pub_token, out);
    TokenStream inner;
    to_tokens(restricted->in_token, inner);
    to_tokens(restricted->path, inner);
    push_group(out, Delimiter::Parenthesis, restricted->paren, std::move(inner));
  }
}

}  // namespace

void to_tokens(const Visibility& node, TokenStream& out) {
  // The invisible group is rebuilt around the contents with its stored span, even when nothing is
  // inside.
  if (!node.group) {
    print_visibility(node, out);
    return;
  }
  TokenStream inner;
  print_visibility(node, inner);
  push_group(out, Delimiter::None, *node.group, std::move(inner));
}

void to_tokens(const Field& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.vis, out);
  to_tokens(node.ident, out);
  to_tokens(node.colon, out);
  to_tokens(node.ty, out);
}

void to_tokens(const FieldsNamed& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.named, inner);
  push_group(out, Delimiter::Brace, node.brace, std::move(inner));
}

void to_tokens(const FieldsUnnamed& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.unnamed, inner);
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
}

void to_tokens(const Fields& node, TokenStream& out) {
  // A unit has neither kind of field, so both tests fail and nothing is printed.
  if (const FieldsNamed* named = node.named()) to_tokens(*named, out);
  if (const FieldsUnnamed* unnamed = node.unnamed()) to_tokens(*unnamed, out);
}

void to_tokens(const Variant& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.vis, out);
  to_tokens(node.ident, out);
  to_tokens(node.fields, out);
  if (node.discriminant) {
    to_tokens(node.discriminant->eq, out);
    to_tokens(node.discriminant->expr, out);
  }
}

void to_tokens(const DeriveInput& node, TokenStream& out) {
  to_tokens(node.attrs, out);
  to_tokens(node.vis, out);
  to_tokens(node.data.keyword(), out);
  to_tokens(node.ident, out);
  to_tokens(node.generics, out);
  // The Generics printer leaves this clause out, so each case below places it where the matching
  // parser read it.
  const Opt<WhereClause>& where = node.generics.where_clause;
  switch (node.data.kind()) {
    case Data::Kind::Struct: {
      const DataStruct& data = *node.data.struct_data();
      // A tuple struct prints `struct S<T>(T) where T: Copy;`, with the clause after the fields;
      // the other shapes print it first, as in `struct S<T> where T: Copy { a: T }`.
      if (data.fields.kind() == Fields::Kind::Unnamed) {
        to_tokens(data.fields, out);
        print_item_where(where, out);
      } else {
        print_item_where(where, out);
        to_tokens(data.fields, out);
      }
      to_tokens(data.semi, out);
      return;
    }
    case Data::Kind::Enum: {
      const DataEnum& data = *node.data.enum_data();
      print_item_where(where, out);
      TokenStream inner;
      to_tokens(data.variants, inner);
      push_group(out, Delimiter::Brace, data.brace, std::move(inner));
      return;
    }
    case Data::Kind::Union: {
      print_item_where(where, out);
      to_tokens(node.data.union_data()->fields, out);
      return;
    }
  }
}

}  // namespace syntax
