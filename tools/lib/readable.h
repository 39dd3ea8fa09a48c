// Generated tokens laid out on lines, for people reading a derive's output.
#ifndef VORNA_TOOLS_READABLE_H
#define VORNA_TOOLS_READABLE_H

#include <string>

#include "syntax/token.h"

namespace tools {

// `tokens` in the printer's readable form (one space between tokens, none
// after a Joint punctuation character), broken into lines. The contents of a
// brace group that is not inside parentheses or brackets go on their own
// lines, indented by four spaces per level, unless the group is short (at
// most 60 characters, no `;` and no braces in it). On the top level and in
// such groups a line ends after each `;`, each attribute, and each `,` that
// is not inside the `<...>` of generics. A `}` keeps a following `;`, `,`,
// `.` or `else` on its line. Every line ends with a newline.
std::string readable(const syntax::TokenStream& tokens);

}  // namespace tools

#endif  // VORNA_TOOLS_READABLE_H
