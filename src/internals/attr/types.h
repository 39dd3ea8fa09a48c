// Small pure tests on the syntax of types and identifiers that the attribute
// sets rely on: which field types are borrowed without any attribute, which
// borrowed `Cow` fields get a preset deserialize function, the lifetimes a
// type names, and the source name of an identifier.
//
// Every shape test first removes invisible groups (`internals::ungroup`) and
// looks at the words as written: no alias or import is resolved, and
// parentheses are not removed (`(str)` is not `str`).
#ifndef VORNA_INTERNALS_ATTR_TYPES_H
#define VORNA_INTERNALS_ATTR_TYPES_H

#include <string_view>

#include "internals/attr/readers.h"
#include "internals/ctxt.h"
#include "internals/name.h"
#include "internals/ungroup.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/token.h"

namespace internals::attr {

// A test of an element type, handed to the wrapper tests below.
using ElementTest = bool (*)(const syntax::Type& ty);

// The identifier without its leading `r#` (every repetition), with the same
// span: `r#type` gives `type`.
syntax::Ident unraw(const syntax::Ident& ident);

// True when `path` is the single segment `word`: no leading `::`, no
// arguments (an empty `<>` counts as none).
bool is_primitive_path(const syntax::Path& path, std::string_view word);

// True when `ty` is a path type without qualified self whose path is the
// single segment `word`.
bool is_primitive_type(const syntax::Type& ty, std::string_view word);

// True for `str`.
bool is_str(const syntax::Type& ty);

// True for the slice `[u8]`.
bool is_slice_u8(const syntax::Type& ty);

// True for a shared reference `&T` or `&'a T` whose `T` passes `elem`.
bool is_reference(const syntax::Type& ty, ElementTest elem);

// True for `&str`, `&'a str`, `&[u8]` and `&'a [u8]`.
bool is_implicitly_borrowed_reference(const syntax::Type& ty);

// True for a path ending in `Option<T>` (any prefix) whose one type argument
// passes `elem`.
bool is_option(const syntax::Type& ty, ElementTest elem);

// True for the types borrowed without a `borrow` attribute: the implicitly
// borrowed references and one `Option` level of them.
bool is_implicitly_borrowed(const syntax::Type& ty);

// True for a path ending in `Cow<'a, T>` (any prefix) whose type argument
// passes `elem`.
bool is_cow(const syntax::Type& ty, ElementTest elem);

// Adds every lifetime named in `ty` to `out`, `'static` and `'_` included;
// function pointers, trait objects, `impl Trait` and the like are not
// looked into, and macro tokens are scanned for lifetimes.
void collect_lifetimes(const syntax::Type& ty, LifetimeSet& out);

// Adds every lifetime (a Joint `'` followed by an identifier) found in
// `tokens`, groups included, to `out`.
void collect_lifetimes_from_tokens(syntax::TokenSlice tokens,
                                   LifetimeSet& out);

// The lifetimes of the field's type; when it names none, records "field `{}`
// has no lifetimes to borrow" spanning the field and returns nothing.
syntax::Opt<LifetimeSet> borrowable_lifetimes(const ctxt::Ctxt& cx,
                                                const name::Name& name,
                                                const syntax::Field& field);

}  // namespace internals::attr

#endif  // VORNA_INTERNALS_ATTR_TYPES_H
