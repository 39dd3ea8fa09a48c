#include "dummy.h"

#include <utility>

#include "syntax/quote.h"

namespace dummy {

syntax::TokenStream wrap_in_const(const syntax::Path* vorna_path,
                                  syntax::TokenStream code) {
  syntax::TokenStream import;
  if (vorna_path != nullptr) {
    VORNA_QUOTE(import, "use #path as _vorna;", {"path", *vorna_path});
  } else {
    VORNA_QUOTE(import, R"(
      #[allow(unused_extern_crates, clippy::useless_attribute)]
      extern crate vorna as _vorna;
    )");
  }

  // The body of the constant is assembled in place so that the generated
  // code is moved into it rather than copied by a template.
  syntax::TokenStream body;
  VORNA_QUOTE(body, "#import _vorna::__require_vorna_not_vorna_core!();",
              {"import", import});
  body.append(std::move(code));

  syntax::TokenStream out;
  VORNA_QUOTE(out, R"(
    #[doc(hidden)]
    #[allow(
        non_upper_case_globals,
        unused_attributes,
        unused_qualifications,
        clippy::absolute_paths,
    )]
    const _: () =
  )");
  out.push_group(syntax::Delimiter::Brace, std::move(body));
  out.push_punct(';', syntax::Spacing::Alone);
  return out;
}

}  // namespace dummy
