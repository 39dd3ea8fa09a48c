// The syntax layer: the Rust syntax tree of derive inputs, its parser and
// printer, walks, edits, and the attribute reader.
//
// Parsing a derive input (throws syntax::Error at the offending tokens):
//
//   syntax::DeriveInput input = syntax::parse_derive_input(tokens);
//   if (const syntax::DataEnum* e = input.data.enum_data()) {
//     for (const syntax::Variant& v : e->variants) { ... v.fields ... }
//   }
//
// Nodes (ast.h) are plain structs with public members, built empty and filled
// in (leaves such as Ident and Lit are built from their parts, `Ident{text,
// raw, span}`); a node of several forms is a kind and an owned form, is built
// from one form (`Type{TypePath{...}}`), and has `kind()` and `as<T>()`
// (Type, Expr) or named accessors (`fields.named()`, `arg.type()`). Optional
// parts are `Opt`, lists `List` or `Punctuated` (containers.h). Copying a
// node copies it deeply.
//
// Printing: every node has `void to_tokens(const Node&, TokenStream&)`,
// found by ADL, which gives back the parsed tokens with their spans; so
// `syntax::Error::new_spanned(field.ty, "...")` spans the type as written.
//
// Walking (visit.h): derive from syntax::Visit (read-only) or
// syntax::VisitMut, override the hooks you need, and call the matching
// `walk_*(*this, node)` inside a hook to descend (leave it out to stop):
//
//   struct Finder : syntax::Visit {
//     void visit_type_path(const syntax::TypePath& p) override {
//       if (p.path.segments.back().ident == "PhantomData") return;
//       syntax::walk_type_path(*this, p);
//     }
//   };
//   Finder f; f.visit_type(field.ty);
//
// Attributes (parse.h): `syntax::parse_nested_meta(attr, [&](NestedMeta& m)
// { if (m.path().is_ident("rename")) { Expr e = m.value(); ... } })` walks
// `#[vorna(a, b = "x", c(...))]`; `m.lookahead()` gives errors naming the
// alternatives asked about. String-literal contents are parsed with
// `parse_lit_str_type(lit)` and friends, or `parse_lit_str(lit, fn)`.
//
// Edits and impl headers (edit.h): `split_for_impl(generics)` gives the
// printable impl generics, type generics (and `.turbofish()`) and where
// clause; `ensure_where_clause`, `push_where_predicate`, `prepend_param`,
// `add_lifetime_bound_to_params`, `strip_type_param_defaults`,
// `path_from_ident`, `push_segment` edit copies the generators own.
#ifndef VORNA_SYNTAX_SYNTAX_H
#define VORNA_SYNTAX_SYNTAX_H

#include "syntax/ast.h"
#include "syntax/edit.h"
#include "syntax/parse.h"
#include "syntax/punctuated.h"
#include "syntax/visit.h"

#endif  // VORNA_SYNTAX_SYNTAX_H
