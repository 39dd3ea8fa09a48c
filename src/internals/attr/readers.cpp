/*
 * Turns the value of one keyword item into a literal, path, type, predicate list or lifetime set.
 * The single-value readers take their string literal from `get_lit_str2` and then parse its
 * content, while two-sided keywords pass through `get_ser_and_de`, which collects the values of
 * each side and leaves it to its callers whether a repeat is an error. An unusable value is
 * recorded in `cx` and yields an empty result, so the walk continues. An item of the wrong shape
 * throws instead, which ends the attribute being walked.
 */
#include "internals/attr/readers.h"

#include "syntax/literal.h"

namespace internals::attr {

namespace {

// Appends the text of every token of `tokens`, with no blank in between.
void append_unspaced(syntax::TokenSlice tokens, std::string& out) {
  for (syntax::TokenTree tree : tokens) {
    switch (tree.kind()) {
      case syntax::TokenKind::Ident:
        out += tree.ident_text();
        break;
      case syntax::TokenKind::Punct:
      case syntax::TokenKind::Literal:
        out += tree.text();
        break;
      case syntax::TokenKind::Group: {
        static constexpr const char* kOpen[] = {"(", "{", "[", ""};
        static constexpr const char* kClose[] = {")", "}", "]", ""};
        // The delimiter's number indexes both tables, so their entries must keep the order of
        // `syntax::Delimiter`.
        size_t d = static_cast<size_t>(tree.delimiter());
        out += kOpen[d];
        append_unspaced(tree.stream(), out);
        out += kClose[d];
        break;
      }
    }
  }
}

// Records each message of a content-parse failure at the string literal.
void record_at_literal(const ctxt::Ctxt& cx, const syntax::Lit& lit,
                       const syntax::Error& error) {
  // One failure can hold several messages. Each keeps its text but is placed at the whole literal
  // instead of a position inside it.
  for (const syntax::ErrorMessage& message : error.messages()) {
    cx.error_spanned_by(lit, message.message);
  }
}

// The pair reader's side reader for `bound`: a list is always present.
syntax::Opt<WherePredicates> where_side(const ctxt::Ctxt& cx,
                                          symbol::Symbol keyword,
                                          symbol::Symbol item_name,
                                          syntax::NestedMeta& meta) {
  // The list converts to a filled optional even when parsing failed and it is empty. The side
  // therefore counts as given, and a second `bound` for it is a duplicate.
  return parse_lit_into_where(cx, keyword, item_name, meta);
}

}  // namespace

std::string path_text(const syntax::Path& path) {
  syntax::TokenStream tokens;
  to_tokens(path, tokens);
  std::string out;
  append_unspaced(tokens, out);
  return out;
}

std::string lit_str_value(const syntax::Lit& lit) {
  // A literal that is not a string gives an empty text rather than an error, so callers need to
  // have checked the kind first, as `get_lit_str2` does.
  std::optional<syntax::StringLiteral> value =
      syntax::string_literal_value(lit.text);
  return value ? std::move(value->value) : std::string();
}

syntax::Opt<syntax::Lit> get_lit_str(const ctxt::Ctxt& cx,
                                       symbol::Symbol keyword,
                                       syntax::NestedMeta& meta) {
  // The keyword doubles as the item name, so a wrong value for `alias` is reported with the hint
  // `alias = "..."`.
  return get_lit_str2(cx, keyword, keyword, meta);
}

syntax::Opt<syntax::Lit> get_lit_str2(const ctxt::Ctxt& cx,
                                        symbol::Symbol keyword,
                                        symbol::Symbol item_name,
                                        syntax::NestedMeta& meta) {
  syntax::Expr expr = meta.value();
  // Macro expansion wraps an interpolated value in invisible groups.
  const syntax::Expr* value = &expr;
  // A loop rather than a single test, because groups can be nested in one another.
  while (const auto* group = value->as<syntax::ExprGroup>()) {
    value = group->expr.get();
  }
  if (const auto* lit = value->as<syntax::ExprLit>();
      lit != nullptr && syntax::is_string_literal(lit->lit.text)) {
    std::string suffix = syntax::literal_suffix(lit->lit.text);
    if (!suffix.empty()) {
      cx.error_spanned_by(lit->lit,
                          "unexpected suffix `" + suffix + "` on string literal");
    }
    // A suffix is reported but does not reject the literal: the caller still gets it and goes on
    // to parse its content.
    return lit->lit;
  }
  // The two names differ inside a nested list: `rename(serialize = 5)` is reported as a `rename`
  // attribute that should be written `serialize = "..."`.
  cx.error_spanned_by(expr, "expected vorna " + keyword.to_string() +
                                " attribute to be a string: `" +
                                item_name.to_string() + " = \"...\"`");
  return {};
}

template <typename T>
SerAndDe<VecAttr<T>> get_ser_and_de(const ctxt::Ctxt& cx,
                                    symbol::Symbol keyword,
                                    syntax::NestedMeta& meta,
                                    SideReader<T> reader) {
  SerAndDe<VecAttr<T>> sides{VecAttr<T>::none(cx, keyword),
                             VecAttr<T>::none(cx, keyword)};
  syntax::Lookahead lookahead = meta.lookahead();
  if (lookahead.peek_op("=")) {
    // The `=` form gives one value to both sides, so the first insert copies it and the second may
    // move it. If the reader yields nothing, both sides stay empty.
    if (syntax::Opt<T> value = reader(cx, keyword, keyword, meta)) {
      sides.serialize.insert(meta.path(), *value);
      sides.deserialize.insert(meta.path(), std::move(*value));
    }
    return sides;
  }
  if (lookahead.peek_group(syntax::Delimiter::Parenthesis)) {
    // Repeats are allowed here: each `serialize` or `deserialize` item appends to its side, in
    // source order, with its own path kept for a duplicate report.
    meta.parse_nested([&](syntax::NestedMeta& inner) {
      if (inner.path() == symbol::SERIALIZE) {
        if (syntax::Opt<T> value =
                reader(cx, keyword, symbol::SERIALIZE, inner)) {
          sides.serialize.insert(inner.path(), std::move(*value));
        }
        return;
      }
      if (inner.path() == symbol::DESERIALIZE) {
        if (syntax::Opt<T> value =
                reader(cx, keyword, symbol::DESERIALIZE, inner)) {
          sides.deserialize.insert(inner.path(), std::move(*value));
        }
        return;
      }
      throw syntax::Error::new_spanned(
          inner.path(), "malformed " + keyword.to_string() +
                            " attribute, expected `" + keyword.to_string() +
                            "(serialize = ..., deserialize = ...)`");
    });
    return sides;
  }
  // Reached when neither `=` nor a parenthesis follows, as with a bare `rename`.
  throw lookahead.error();
}

// The template's body is in this source file only, so a use from elsewhere with another value type
// needs its own instantiation here.
template SerAndDe<VecAttr<syntax::Lit>> get_ser_and_de(
    const ctxt::Ctxt&, symbol::Symbol, syntax::NestedMeta&,
    SideReader<syntax::Lit>);
template SerAndDe<VecAttr<WherePredicates>> get_ser_and_de(
    const ctxt::Ctxt&, symbol::Symbol, syntax::NestedMeta&,
    SideReader<WherePredicates>);

SerAndDe<syntax::Opt<syntax::Lit>> get_renames(const ctxt::Ctxt& cx,
                                                 symbol::Symbol keyword,
                                                 syntax::NestedMeta& meta) {
  SerAndDe<VecAttr<syntax::Lit>> sides =
      get_ser_and_de<syntax::Lit>(cx, keyword, meta, &get_lit_str2);
  // Serialize first, so its duplicate is recorded first.
  syntax::Opt<syntax::Lit> ser = std::move(sides.serialize).at_most_one();
  // A repeated side yields nothing at all, not its first value: `rename_all(serialize = "x",
  // serialize = "y")` records the duplicate at the second item and sets no serialize rule.
  syntax::Opt<syntax::Lit> de = std::move(sides.deserialize).at_most_one();
  return {std::move(ser), std::move(de)};
}

std::pair<syntax::Opt<syntax::Lit>, syntax::List<syntax::Lit>>
get_multiple_renames(const ctxt::Ctxt& cx, syntax::NestedMeta& meta) {
  SerAndDe<VecAttr<syntax::Lit>> sides =
      get_ser_and_de<syntax::Lit>(cx, symbol::RENAME, meta, &get_lit_str2);
  syntax::Opt<syntax::Lit> ser = std::move(sides.serialize).at_most_one();
  // Only the serialize side is limited to one value. The deserialize names are returned whole,
  // since several of them are legal and `read_rename` accepts each one.
  return {std::move(ser), std::move(sides.deserialize).get()};
}

SerAndDe<syntax::Opt<WherePredicates>> get_where_predicates(
    const ctxt::Ctxt& cx, syntax::NestedMeta& meta) {
  SerAndDe<VecAttr<WherePredicates>> sides =
      get_ser_and_de<WherePredicates>(cx, symbol::BOUND, meta, &where_side);
  // Serialize is finished first here too, which fixes the order in which duplicates of the two
  // sides are recorded.
  syntax::Opt<WherePredicates> ser =
      std::move(sides.serialize).at_most_one();
  syntax::Opt<WherePredicates> de =
      std::move(sides.deserialize).at_most_one();
  return {std::move(ser), std::move(de)};
}

WherePredicates parse_lit_into_where(const ctxt::Ctxt& cx,
                                     symbol::Symbol keyword,
                                     symbol::Symbol item_name,
                                     syntax::NestedMeta& meta) {
  syntax::Opt<syntax::Lit> lit = get_lit_str2(cx, keyword, item_name, meta);
  if (!lit) return {};
  try {
    // The predicates are moved into the return value before the temporary parse result is
    // destroyed at the end of this statement.
    return std::move(syntax::parse_lit_str_where_predicates(*lit).values_mut());
  } catch (const syntax::Error& error) {
    // Keeps the parser's own messages, unlike the type, path and lifetime readers below, which
    // replace them with one message quoting the text.
    record_at_literal(cx, *lit, error);
    return {};
  }
}

syntax::Opt<syntax::Type> parse_lit_into_ty(const ctxt::Ctxt& cx,
                                              symbol::Symbol keyword,
                                              syntax::NestedMeta& meta) {
  syntax::Opt<syntax::Lit> lit = get_lit_str2(cx, keyword, keyword, meta);
  if (!lit) return {};
  try {
    return syntax::parse_lit_str_type(*lit);
  } catch (const syntax::Error&) {
    cx.error_spanned_by(*lit, "failed to parse type: " + keyword.to_string() +
                                  " = " +
                                  syntax::debug_str(lit_str_value(*lit)));
    return {};
  }
}

syntax::Opt<syntax::Path> parse_lit_into_path(const ctxt::Ctxt& cx,
                                                symbol::Symbol keyword,
                                                syntax::NestedMeta& meta) {
  syntax::Opt<syntax::Lit> lit = get_lit_str2(cx, keyword, keyword, meta);
  if (!lit) return {};
  try {
    return syntax::parse_lit_str_path(*lit);
  } catch (const syntax::Error&) {
    // The message leaves out the keyword; the literal's position shows which item is meant.
    cx.error_spanned_by(*lit, "failed to parse path: " +
                                  syntax::debug_str(lit_str_value(*lit)));
    return {};
  }
}

syntax::Opt<syntax::ExprPath> parse_lit_into_expr_path(
    const ctxt::Ctxt& cx, symbol::Symbol keyword, syntax::NestedMeta& meta) {
  syntax::Opt<syntax::Lit> lit = get_lit_str2(cx, keyword, keyword, meta);
  if (!lit) return {};
  try {
    return syntax::parse_lit_str_expr_path(*lit);
  } catch (const syntax::Error&) {
    cx.error_spanned_by(*lit, "failed to parse path: " +
                                  syntax::debug_str(lit_str_value(*lit)));
    return {};
  }
}

LifetimeSet parse_lit_into_lifetimes(const ctxt::Ctxt& cx,
                                     syntax::NestedMeta& meta) {
  syntax::Opt<syntax::Lit> lit =
      get_lit_str2(cx, symbol::BORROW, symbol::BORROW, meta);
  if (!lit) return {};
  LifetimeSet set;
  try {
    syntax::parse_lit_str(*lit, [&](syntax::ParseStream& input) {
      // For `'a + 'b` the first pass reads `'a` and the plus, the second reads `'b` and stops at
      // the end. A trailing plus is accepted, because the loop condition then finds no more input.
      while (!input.is_empty()) {
        syntax::Lifetime lifetime = syntax::parse_lifetime(input);
        // The text is taken now because the insert moves the lifetime away, and the duplicate
        // message still needs it.
        std::string written = lifetime.to_string();
        if (!set.insert(std::move(lifetime))) {
          cx.error_spanned_by(*lit,
                              "duplicate borrowed lifetime `" + written + "`");
        }
        if (input.is_empty()) break;
        input.expect_op("+");
      }
      return true;
    });
  } catch (const syntax::Error&) {
    cx.error_spanned_by(*lit, "failed to parse borrowed lifetimes: " +
                                  syntax::debug_str(lit_str_value(*lit)));
    // Lifetimes read before the failure are dropped with the set, but duplicates already recorded
    // among them stay reported.
    return {};
  }
  // An empty text parses without error, since the loop body never runs, so it has to be caught
  // here.
  if (set.empty()) {
    cx.error_spanned_by(*lit, "at least one lifetime must be borrowed");
  }
  // The set may still be empty after a report. `FieldWalk::borrow_listed` can store it as a given
  // `borrow`, yet `Field::from_ast` then treats the field as if no lifetimes had been requested.
  return set;
}

}  // namespace internals::attr
