// Printing tokens back as text.
//
// to_source is the readable form used by golden tests and messages. Its one
// rule: adjacent tokens are separated by one space, delimiters counting as
// tokens, except that nothing follows a Joint punctuation character and an
// empty group prints its two delimiters together. An invisible group prints
// only its contents. So `impl<T> S<T> { fn f(&self) {} }` prints as
// `impl < T > S < T > { fn f ( & self ) {} }`, `a::b` as `a :: b` and a
// lifetime as `'a`. Identifiers print with their `r#`, literals as written.
//
// to_compact is the form "with all blanks removed": the token texts
// concatenated with nothing between them (`foo::bar`); a literal's own text
// is kept whole, blanks inside it included.
//
// dump shows the structure, for test failure messages and golden tests that
// care about kinds, spacing or spans: `Ident(a) Punct(:, Joint) Punct(:)
// Literal("x") ( Ident(r#b) ) None( Ident(c) )`, and with spans each token is
// followed by `@id` (a group: `(@open ... )@close`, and `whole@id` after the
// opening delimiter when the group's own span differs from it).
#ifndef VORNA_SYNTAX_PRINTER_H
#define VORNA_SYNTAX_PRINTER_H

#include <string>

#include "syntax/token.h"

namespace syntax {

// The readable source form of `tokens` (see the rule above).
std::string to_source(TokenSlice tokens);
// The readable source form of one tree.
std::string to_source(TokenTree tree);

// The token texts of `tokens` concatenated without blanks.
std::string to_compact(TokenSlice tokens);

// The structure of `tokens`: kinds, texts, spacing, delimiters, and the span
// ids when `with_spans`.
std::string dump(TokenSlice tokens, bool with_spans = false);

}  // namespace syntax

#endif  // VORNA_SYNTAX_PRINTER_H
