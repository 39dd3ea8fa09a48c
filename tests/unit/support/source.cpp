/*
 * Lexes a text into tokens with one span each and maps spans back to the text they cover. Spans
 * that cannot be resolved give a marker in angle brackets instead of text, so a wrong span shows
 * up in a comparison.
 */
#include "support/source.h"

#include <gtest/gtest.h>

namespace {

// Why a span has no text of this source, or empty when it has one.
std::string unknown_span(const LexedSource& source, syntax::Span span) {
  if (span == syntax::Span::call_site()) return "<call site>";
  if (!source.map.contains(span))
    return "<span " + std::to_string(span.id) + ">";
  return "";
}

}  // namespace

std::string LexedSource::covered(syntax::Span start, syntax::Span end) const {
  for (syntax::Span span : {start, end}) {
    std::string unknown = unknown_span(*this, span);
    if (!unknown.empty()) return unknown;
  }
  // Both ends are known to the map by now. In `ab cd`, the spans of the two words give bytes 0 to
  // 5, with the blank between them.
  size_t begin = map.range(start).first;
  size_t finish = map.range(end).second;
  if (finish < begin || finish > text.size()) return "<reversed>";
  return text.substr(begin, finish - begin);
}

LexedSource lex_source(std::string text) {
  LexedSource source{std::move(text), syntax::SourceMap(), {}};
  std::optional<syntax::LexError> error =
      syntax::lex(source.text, source.map, source.tokens);
  if (error) {
    ADD_FAILURE() << "cannot lex test source: " << error->message << " at byte "
                  << error->offset << " of:\n"
                  << source.text;
  }
  return source;
}
