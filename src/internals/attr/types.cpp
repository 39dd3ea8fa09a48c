/*
 * Answers yes-or-no questions about the written form of a type, and gathers the lifetimes it
 * names. The shape tests are stacked through function pointers: a wrapper test peels one layer and
 * hands the inner type to an element test, so an optional borrowed string is settled by three
 * small tests in a row. Lifetime collection is a separate recursion over the type tree that
 * switches to a token scan inside macro types, with both halves adding to one caller-owned set.
 * Only the borrow check at the end reports an error; the rest just return an answer or fill the
 * set.
 */
#include "internals/attr/types.h"

#include <string>

namespace internals::attr {

namespace {

// The angle-bracketed arguments of the last segment of a path type (any
// prefix, qualified self allowed) whose identifier is `word`, or null.
const syntax::AngleBracketedArgs* last_segment_args(const syntax::Type& ty,
                                                    std::string_view word) {
  const syntax::TypePath* type_path = ungroup(ty).as<syntax::TypePath>();
  if (type_path == nullptr) return nullptr;
  // Only the last segment is compared, so `std::option::Option<T>` and `Option<T>` are treated
  // alike. `back()` relies on a path type having at least one segment.
  const syntax::PathSegment& last = type_path->path.segments.back();
  if (!(last.ident == word)) return nullptr;
  return last.arguments.angle();
}

}  // namespace

syntax::Ident unraw(const syntax::Ident& ident) {
  // The view is shortened in place and copied only at the end, so the source identifier is
  // untouched. `r#r#type` takes two rounds and gives `type`.
  std::string_view text = ident.text;
  while (text.substr(0, 2) == "r#") text.remove_prefix(2);
  // The second member is the raw flag; it is cleared along with the prefix so that text and flag
  // agree.
  return syntax::Ident{std::string(text), false, ident.span};
}

bool is_primitive_path(const syntax::Path& path, std::string_view word) {
  // Rejects `::str` and `core::str` before the word is looked at, which also makes the index 0
  // below valid.
  if (path.leading_colon || path.segments.size() != 1) return false;
  const syntax::PathSegment& segment = path.segments[0];
  if (!(segment.ident == word)) return false;
  switch (segment.arguments.kind()) {
    case syntax::PathArguments::Kind::None:
      return true;
    case syntax::PathArguments::Kind::AngleBracketed:
      // `str<>` passes, `str<T>` does not.
      return segment.arguments.angle()->args.empty();
    case syntax::PathArguments::Kind::Parenthesized:
      return false;
  }
  return false;
}

bool is_primitive_type(const syntax::Type& ty, std::string_view word) {
  const syntax::TypePath* type_path = ungroup(ty).as<syntax::TypePath>();
  return type_path != nullptr && !type_path->qself &&
         is_primitive_path(type_path->path, word);
}

bool is_str(const syntax::Type& ty) { return is_primitive_type(ty, "str"); }

bool is_slice_u8(const syntax::Type& ty) {
  const syntax::TypeSlice* slice = ungroup(ty).as<syntax::TypeSlice>();
  // Groups are removed at both levels: here around the slice, and again around the element inside
  // `is_primitive_type`.
  return slice != nullptr && is_primitive_type(*slice->elem, "u8");
}

bool is_reference(const syntax::Type& ty, ElementTest elem) {
  const syntax::TypeReference* reference =
      ungroup(ty).as<syntax::TypeReference>();
  // A `&mut` reference fails whatever it points to. The null test must come first, as the other
  // two operands dereference the pointer.
  return reference != nullptr && !reference->mut_token &&
         elem(*reference->elem);
}

bool is_implicitly_borrowed_reference(const syntax::Type& ty) {
  return is_reference(ty, is_str) || is_reference(ty, is_slice_u8);
}

bool is_option(const syntax::Type& ty, ElementTest elem) {
  const syntax::AngleBracketedArgs* args = last_segment_args(ty, "Option");
  if (args == nullptr || args->args.size() != 1) return false;
  // The single argument may be something other than a type, such as a lifetime; then the pointer
  // is null and the test fails.
  const syntax::Type* arg = args->args[0].type();
  return arg != nullptr && elem(*arg);
}

bool is_implicitly_borrowed(const syntax::Type& ty) {
  // The element test is the reference test, not this function, which limits the depth to one:
  // `Option<&str>` passes, while `Option<Option<&str>>` hands `Option<&str>` to a test that wants
  // a reference and fails.
  return is_implicitly_borrowed_reference(ty) ||
         is_option(ty, is_implicitly_borrowed_reference);
}

bool is_cow(const syntax::Type& ty, ElementTest elem) {
  const syntax::AngleBracketedArgs* args = last_segment_args(ty, "Cow");
  // Both arguments must be written out: `Cow<'a, str>` has two, while `Cow<str>` with its lifetime
  // left out has one and fails.
  if (args == nullptr || args->args.size() != 2) return false;
  if (args->args[0].lifetime() == nullptr) return false;
  const syntax::Type* arg = args->args[1].type();
  return arg != nullptr && elem(*arg);
}

void collect_lifetimes(const syntax::Type& ty, LifetimeSet& out) {
  using Kind = syntax::Type::Kind;
  // Unlike the shape tests, nothing is ungrouped first; groups and parentheses are ordinary layers
  // to descend through. There is no default case, so a compiler that checks enum switches can
  // point out a kind added later.
  switch (ty.kind()) {
    case Kind::Array:
      collect_lifetimes(*ty.as<syntax::TypeArray>()->elem, out);
      return;
    case Kind::Slice:
      collect_lifetimes(*ty.as<syntax::TypeSlice>()->elem, out);
      return;
    case Kind::Ptr:
      collect_lifetimes(*ty.as<syntax::TypePtr>()->elem, out);
      return;
    case Kind::Paren:
      collect_lifetimes(*ty.as<syntax::TypeParen>()->elem, out);
      return;
    case Kind::Group:
      collect_lifetimes(*ty.as<syntax::TypeGroup>()->elem, out);
      return;
    case Kind::Reference: {
      const syntax::TypeReference& reference = *ty.as<syntax::TypeReference>();
      // An elided lifetime adds nothing, so `&str` contributes no entry, while `&'a &'b str` adds
      // both through the recursion.
      if (reference.lifetime) out.insert(*reference.lifetime);
      collect_lifetimes(*reference.elem, out);
      return;
    }
    case Kind::Tuple:
      for (const syntax::Type& elem : ty.as<syntax::TypeTuple>()->elems) {
        collect_lifetimes(elem, out);
      }
      return;
    case Kind::Path: {
      const syntax::TypePath& type_path = *ty.as<syntax::TypePath>();
      if (type_path.qself) collect_lifetimes(*type_path.qself->ty, out);
      // Every segment is searched, not just the last, so `A<'a>::B<'b>` gives both lifetimes.
      for (const syntax::PathSegment& segment : type_path.path.segments) {
        const syntax::AngleBracketedArgs* args = segment.arguments.angle();
        if (args == nullptr) continue;
        for (const syntax::GenericArgument& arg : args->args) {
          if (const syntax::Lifetime* lifetime = arg.lifetime()) {
            out.insert(*lifetime);
          } else if (const syntax::Type* arg_ty = arg.type()) {
            collect_lifetimes(*arg_ty, out);
          } else if (const syntax::AssocType* binding = arg.assoc_type()) {
            collect_lifetimes(*binding->ty, out);
          }
        }
      }
      return;
    }
    case Kind::Macro:
      collect_lifetimes_from_tokens(ty.as<syntax::TypeMacro>()->mac.tokens,
                                    out);
      return;
    case Kind::BareFn:
    case Kind::ImplTrait:
    case Kind::Infer:
    case Kind::Never:
    case Kind::TraitObject:
    case Kind::Verbatim:
      return;
  }
}

void collect_lifetimes_from_tokens(syntax::TokenSlice tokens,
                                   LifetimeSet& out) {
  // The body advances the iterator too, so one round may use up two tokens; the end must be tested
  // after that inner step.
  for (auto it = tokens.begin(); it != tokens.end(); ++it) {
    syntax::TokenTree tree = *it;
    if (tree.is_group()) {
      collect_lifetimes_from_tokens(tree.stream(), out);
      continue;
    }
    if (!tree.is_punct('\'') || tree.spacing() != syntax::Spacing::Joint) {
      continue;
    }
    // The token after a joint apostrophe is consumed whatever it is.
    if (++it == tokens.end()) return;
    syntax::TokenTree next = *it;
    if (!next.is_ident()) continue;
    // The lifetime is rebuilt from two tokens: the apostrophe gives its span, and the identifier
    // gives the name without the apostrophe. For `&'a T` the scan skips `&`, joins `'` and `a`,
    // then skips `T`.
    out.insert(syntax::Lifetime{
        tree.span(),
        syntax::Ident{std::string(next.text()), next.raw(), next.span()}});
  }
}

syntax::Opt<LifetimeSet> borrowable_lifetimes(const ctxt::Ctxt& cx,
                                                const name::Name& name,
                                                const syntax::Field& field) {
  LifetimeSet lifetimes;
  collect_lifetimes(field.ty, lifetimes);
  // A returned set is therefore never empty. A field of type `&str` ends up here as well, because
  // its lifetime is not written.
  if (lifetimes.empty()) {
    cx.error_spanned_by(field, "field `" + name.value +
                                   "` has no lifetimes to borrow");
    return {};
  }
  return lifetimes;
}

}  // namespace internals::attr
