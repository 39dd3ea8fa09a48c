// Pieces shared by the parsers of the node groups; not part of the API.
#ifndef VORNA_SYNTAX_PARSE_INTERNAL_H
#define VORNA_SYNTAX_PARSE_INTERNAL_H

#include <string>
#include <string_view>

#include "syntax/ast.h"
#include "syntax/error.h"
#include "syntax/parse.h"

namespace syntax::internal {

// The error thrown when nesting goes past kMaxParseDepth; lenient parsers
// that fall back to verbatim tokens on an Error let this one through.
class DepthError : public Error {
 public:
  using Error::Error;
};

// How a path is written: in a type (`a::B<T>`, `Fn(A) -> B`), in an
// expression (`a::b::<T>`), or without arguments (attributes, visibility).
enum class PathStyle { Type, Expr, Mod };

// A path in the given style (the first token must start a path).
Path parse_path(ParseStream& input, PathStyle style);
// Continues `path` after a segment: more `::segment`s in the given style.
void parse_path_rest(ParseStream& input, Path& path, PathStyle style);
// The arguments of one segment in the given style (none when absent).
PathArguments parse_path_arguments(ParseStream& input, PathStyle style);
// `<...>` (the `::` before it, when any, is parsed by the caller).
AngleBracketedArgs parse_angle_args(ParseStream& input);
// A qualified path `<T as Tr>::rest` in the given style.
void parse_qpath(ParseStream& input, PathStyle style,
                 Opt<QSelf>& qself, Path& path);
// A type; a trailing `+ Bound` belongs to it only when `allow_plus`.
Type parse_type(ParseStream& input, bool allow_plus);
// Finishes a type that began with `path` (already read): a macro call when
// `!` follows, a bare trait object when `+` follows and `allow_plus`, else a
// path type.
Type finish_path_type(ParseStream& input, Path path, bool allow_plus);
// True when the token after `dyn` can start a bound (else `dyn` is a path).
bool peek_bound_start_after_dyn(const ParseStream& input);
// `-> Type` when it comes next.
Opt<ReturnType> parse_return_type(ParseStream& input,
                                            bool allow_plus);
// `for<'a, ...>` (the next token must be `for`).
BoundLifetimes parse_bound_lifetimes(ParseStream& input);
// Lifetimes separated by `+`, trailing `+` kept, until anything else.
Punctuated<Lifetime, Plus> parse_lifetime_bounds(ParseStream& input);
// A const argument or const default: a literal, `-literal`, a block or a
// path.
Expr parse_const_arg(ParseStream& input);
// True when the next token can start a const argument (literal, `-lit`,
// block, `true`, `false`).
bool peek_const_arg(const ParseStream& input);
// The tokens up to a top-level `,` (outside `<...>`), `;`, or the end, as
// a fallback for a form the parser does not model.
TokenSlice scan_verbatim_until_comma(ParseStream& input);

// True for the words that cannot name anything unless written raw in any
// edition: the strict and reserved keywords, and `_`.
bool is_reserved_word(std::string_view word);
// A name being declared (an item, field, variant or generic parameter): an
// identifier that is not a reserved word ("expected identifier, found
// keyword `fn`"; a raw identifier is always fine).
Ident parse_declared_name(ParseStream& input);

// The span of the first token of a path.
Span first_span(const Path& path);
// The path written without blanks (`a::b`).
std::string path_to_string(const Path& path);
// A Punct made of the trees of an operator already checked with peek_op.
Punct take_op(ParseStream& input, size_t chars);

}  // namespace syntax::internal

#endif  // VORNA_SYNTAX_PARSE_INTERNAL_H
