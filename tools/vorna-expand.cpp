// vorna-expand: runs the derives on the struct, enum and union items of Rust
// source files, without a compiler, for tests, benchmarks and debugging.
//
//   vorna-expand [--derive serialize|deserialize|both] [--print] [--stats]
//                FILE...
//
// Each item goes through the same guarded entry as a compiler request: its
// tokens are encoded as the shim encodes them, run by the bridge and decoded
// back. Per item (and per derive) it prints `file:line:col: ok`, one
// `file:line:col: error: message` per compile error at the error's start, or
// `file:line:col: internal error: message`. Exit status: 0 when every item
// expanded cleanly, 1 when some item or file had compile or lexing errors, 2
// on an internal error, an unreadable file or a bad command line.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/abi.h"
#include "bridge/codec.h"
#include "bridge/entry.h"
#include "lib/find_items.h"
#include "lib/readable.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/literal.h"
#include "syntax/token.h"

namespace {

using syntax::Delimiter;
using syntax::Span;
using syntax::TokenStream;
using syntax::TokenTree;

// Exit statuses, in order of severity: a run's status is the worst one met.
enum Status : int {
  kStatusOk = 0,
  kStatusErrors = 1,
  kStatusFailure = 2,
};

// One derive the tool can run.
struct Derive {
  // The trait name, as the compiler names the derive.
  const char* trait;
  // The bridge entry (a VORNA_ENTRY_* value).
  uint32_t entry;
};

constexpr Derive kSerialize = {"Serialize", VORNA_ENTRY_SERIALIZE};
constexpr Derive kDeserialize = {"Deserialize", VORNA_ENTRY_DESERIALIZE};

// What the command line asked for.
struct Options {
  // The derives to run on each item, in order.
  std::vector<Derive> derives = {kSerialize};
  // Print the generated tokens after each result.
  bool print = false;
  // Print token counts and times per item and in total.
  bool stats = false;
  // The inputs; "-" is standard input.
  std::vector<std::string> files;
};

constexpr const char* kUsage =
    "usage: vorna-expand [--derive serialize|deserialize|both] [--print] "
    "[--stats] FILE...\n"
    "Runs the derives on every struct, enum and union item of each Rust "
    "source\nFILE (`-` is standard input) and prints, per item, "
    "`file:line:col: ok` or\nits errors. Exit status: 0 all items ok, 1 "
    "compile or lexing errors,\n2 internal error, unreadable input or bad "
    "usage.\n";

// Reads the command line; nullopt (after printing why) when it is unusable.
std::optional<Options> parse_args(int argc, char** argv, bool& help) {
  Options options;
  bool only_files = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (only_files || arg == "-" || !arg.starts_with("-")) {
      options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
    } else if (arg == "--print") {
      options.print = true;
    } else if (arg == "--stats") {
      options.stats = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
      return std::nullopt;
    } else if (arg == "--derive" || arg.starts_with("--derive=")) {
      std::string_view value;
      if (arg == "--derive") {
        if (i + 1 == argc) {
          std::fputs("vorna-expand: --derive needs a value\n", stderr);
          return std::nullopt;
        }
        value = argv[++i];
      } else {
        value = arg.substr(std::string_view("--derive=").size());
      }
      if (value == "serialize") {
        options.derives = {kSerialize};
      } else if (value == "deserialize") {
        options.derives = {kDeserialize};
      } else if (value == "both") {
        options.derives = {kSerialize, kDeserialize};
      } else {
        std::fprintf(stderr,
                     "vorna-expand: unknown derive `%.*s` (serialize, "
                     "deserialize or both)\n",
                     static_cast<int>(value.size()), value.data());
        return std::nullopt;
      }
    } else {
      std::fprintf(stderr, "vorna-expand: unknown option `%.*s`\n",
                   static_cast<int>(arg.size()), arg.data());
      return std::nullopt;
    }
  }
  if (options.files.empty()) {
    std::fputs("vorna-expand: no input files\n", stderr);
    return std::nullopt;
  }
  return options;
}

// Reads all of `file` ("-" for standard input) into `text`; on failure
// returns false with the reason in `error`.
bool read_input(const std::string& file, std::string& text,
                std::string& error) {
  bool is_stdin = file == "-";
  std::FILE* stream = is_stdin ? stdin : std::fopen(file.c_str(), "rb");
  if (stream == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[1 << 16];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
    text.append(buffer, got);
  }
  bool failed = std::ferror(stream) != 0;
  if (failed) error = std::strerror(errno);
  if (!is_stdin) std::fclose(stream);
  return !failed;
}

// The length of what the compiler skips before the first token: a UTF-8
// byte order mark, then a `#!` line that does not start an inner attribute.
size_t preamble_length(std::string_view text) {
  size_t start = 0;
  if (text.starts_with("\xEF\xBB\xBF")) start = 3;
  std::string_view rest = text.substr(start);
  if (!rest.starts_with("#!")) return start;
  size_t next = rest.find_first_not_of(" \t\r\n", 2);
  if (next != std::string_view::npos && rest[next] == '[') return start;
  size_t line_end = rest.find('\n');
  return line_end == std::string_view::npos ? text.size() : start + line_end;
}

// Maps byte offsets of one text to 1-based lines and columns, columns
// counted in characters as the compiler counts them.
class LineIndex {
 public:
  // Indexes `text`, which must outlive the index.
  explicit LineIndex(std::string_view text) : text_(text) {
    line_starts_.push_back(0);
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') line_starts_.push_back(i + 1);
    }
  }

  // "line:col" of the character at `offset`.
  std::string position(size_t offset) const {
    offset = std::min(offset, text_.size());
    auto after =
        std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
    size_t line = static_cast<size_t>(after - line_starts_.begin());
    size_t column = 1;
    for (size_t i = *(after - 1); i < offset; ++i) {
      // Each character counts once: skip UTF-8 continuation bytes.
      if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) ++column;
    }
    return std::to_string(line) + ":" + std::to_string(column);
  }

 private:
  // The whole text.
  std::string_view text_;
  // Byte offset of the start of each line.
  std::vector<size_t> line_starts_;
};

// The number of span ids in use: every id the map handed out is below it.
uint32_t span_count(const syntax::SourceMap& map) {
  // The map hands out consecutive ids from 1: find the first one missing.
  uint64_t low = 1;
  uint64_t high = uint64_t{1} << 32;
  while (low < high) {
    uint64_t mid = low + (high - low) / 2;
    if (map.contains(Span{static_cast<uint32_t>(mid)})) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return static_cast<uint32_t>(std::min<uint64_t>(low, UINT32_MAX));
}

// One compile error recovered from a derive's output.
struct CompileError {
  // The span of the invocation's first token: where the error starts.
  Span start;
  // The message, unescaped.
  std::string message;
};

// The `::core::compile_error! { "message" }` invocations at the top level
// of `tokens`, in order.
std::vector<CompileError> compile_errors(const TokenStream& tokens) {
  std::vector<CompileError> errors;
  const std::vector<TokenTree> trees = tools::trees_of(tokens);
  for (size_t i = 0; i + 7 < trees.size(); ++i) {
    bool is_invocation =
        trees[i].is_punct(':') && trees[i + 1].is_punct(':') &&
        trees[i + 2].is_ident("core") && trees[i + 3].is_punct(':') &&
        trees[i + 4].is_punct(':') && trees[i + 5].is_ident("compile_error") &&
        trees[i + 6].is_punct('!') && trees[i + 7].is_group(Delimiter::Brace) &&
        trees[i + 7].stream().size() == 1 &&
        trees[i + 7].stream().front().is_literal();
    if (!is_invocation) continue;
    std::optional<syntax::StringLiteral> message =
        syntax::string_literal_value(trees[i + 7].stream().front().text());
    if (!message) continue;
    errors.push_back({trees[i].span(), std::move(message->value)});
    i += 7;
  }
  return errors;
}

// What one derive made of one item.
struct Outcome {
  // True when the request ended in an internal error (`message` says what).
  bool internal_error = false;
  // The internal error's message, as the compiler would show it.
  std::string message;
  // The generated tokens, or the compile errors as tokens.
  TokenStream tokens;
  // Time spent in the request, encoding and decoding included.
  std::chrono::nanoseconds elapsed{0};
};

// Runs `derive` on `item` through the bridge, exactly as a compiler request.
Outcome expand(const Derive& derive, const TokenStream& item, uint32_t spans) {
  Outcome outcome;
  auto begin = std::chrono::steady_clock::now();
  try {
    bridge::Bytes input;
    bridge::encode_input(item, spans, input);
    bridge::Bytes output;
    bridge::run_entry(bridge::entry_for(derive.entry), input, output);
    if (output.empty()) {
      outcome.internal_error = true;
      outcome.message = "internal error: out of memory";
    } else {
      bridge::Output decoded = bridge::decode_output(output, spans);
      outcome.internal_error = decoded.is_internal_error;
      outcome.message = std::move(decoded.message);
      outcome.tokens = std::move(decoded.tokens);
    }
  } catch (const syntax::InternalError& error) {
    // The item could not be encoded, or the answer could not be decoded.
    outcome.internal_error = true;
    outcome.message = error.message();
  }
  outcome.elapsed = std::chrono::steady_clock::now() - begin;
  return outcome;
}

// Sums over the whole run, for --stats.
struct Totals {
  // Items found.
  size_t items = 0;
  // Tokens of the items found.
  size_t input_tokens = 0;
  // Tokens of every derive's output.
  size_t output_tokens = 0;
  // Time spent in the derives.
  std::chrono::nanoseconds expanding{0};
  // Time spent lexing and finding items.
  std::chrono::nanoseconds lexing{0};
};

// Microseconds with one decimal.
std::string micros(std::chrono::nanoseconds elapsed) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f us",
                static_cast<double>(elapsed.count()) / 1000.0);
  return buffer;
}

// Writes `text` to standard output.
void put(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// One input file, read and lexed.
struct SourceFile {
  // Its name in messages ("<stdin>" for standard input).
  std::string name;
  // Its text.
  std::string text;
  // Bytes before the first token that the lexer did not see.
  size_t skipped = 0;
  // Byte ranges of the tokens' spans, from `skipped` on.
  syntax::SourceMap map;
  // Its tokens.
  TokenStream tokens;
};

// Where the tokens of one file are: "file:line:col" of their spans.
class Locator {
 public:
  // Locates the tokens of `file`, which must outlive the locator.
  explicit Locator(const SourceFile& file) : file_(file), lines_(file.text) {}

  // "file:line:col" of a byte offset of the file's text.
  std::string at_offset(size_t offset) const {
    return file_.name + ":" + lines_.position(offset);
  }

  // "file:line:col" of the start of `span`'s token, or `fallback` when the
  // span is not from the file (the call site, for one).
  std::string at_span(Span span, const std::string& fallback) const {
    if (!file_.map.contains(span)) return fallback;
    return at_offset(file_.skipped + file_.map.range(span).first);
  }

 private:
  // The located file.
  const SourceFile& file_;
  // Lines of its text.
  LineIndex lines_;
};

// The message without a leading "internal error: ", which the line already
// says.
std::string_view strip_internal_prefix(std::string_view message) {
  constexpr std::string_view kPrefix = "internal error: ";
  if (message.starts_with(kPrefix)) message.remove_prefix(kPrefix.size());
  return message;
}

// Prints the result lines of one request on the item at `item_at`; returns
// its status.
Status report(const Options& options, const Derive& derive,
              const Locator& locator, const std::string& item_at,
              const Outcome& outcome) {
  // With several derives each line names its derive.
  std::string label;
  if (options.derives.size() > 1) label = std::string(derive.trait) + ": ";
  if (outcome.internal_error) {
    put(item_at + ": " + label + "internal error: " +
        std::string(strip_internal_prefix(outcome.message)) + "\n");
    return kStatusFailure;
  }
  std::vector<CompileError> errors = compile_errors(outcome.tokens);
  for (const CompileError& error : errors) {
    // An error at the call site belongs to the item as a whole.
    put(locator.at_span(error.start, item_at) + ": " + label +
        "error: " + error.message + "\n");
  }
  if (errors.empty()) put(item_at + ": " + label + "ok\n");
  if (options.print) put(tools::readable(outcome.tokens));
  return errors.empty() ? kStatusOk : kStatusErrors;
}

// Reads, lexes and expands one file and prints the results; returns its
// status.
Status run_file(const Options& options, const std::string& path,
                Totals& totals) {
  SourceFile file;
  file.name = path == "-" ? "<stdin>" : path;
  std::string error;
  if (!read_input(path, file.text, error)) {
    put(file.name + ": error: cannot read file: " + error + "\n");
    return kStatusFailure;
  }
  auto begin = std::chrono::steady_clock::now();
  file.skipped = preamble_length(file.text);
  std::string_view source = std::string_view(file.text).substr(file.skipped);
  std::optional<syntax::LexError> lex_error =
      syntax::lex(source, file.map, file.tokens);
  Locator locator(file);
  if (lex_error) {
    put(locator.at_offset(file.skipped + lex_error->offset) +
        ": error: " + lex_error->message + "\n");
    return kStatusErrors;
  }
  std::vector<tools::FoundItem> items = tools::find_items(file.tokens);
  totals.lexing += std::chrono::steady_clock::now() - begin;

  Status status = kStatusOk;
  uint32_t spans = span_count(file.map);
  for (const tools::FoundItem& item : items) {
    size_t input_tokens = tools::count_tokens(item.tokens);
    ++totals.items;
    totals.input_tokens += input_tokens;
    std::string item_at =
        locator.at_span(item.start, locator.at_offset(file.skipped));
    for (const Derive& derive : options.derives) {
      Outcome outcome = expand(derive, item.tokens, spans);
      status =
          std::max(status, report(options, derive, locator, item_at, outcome));
      size_t output_tokens = tools::count_tokens(outcome.tokens);
      totals.output_tokens += output_tokens;
      totals.expanding += outcome.elapsed;
      if (!options.stats) continue;
      put(item_at + ": stats: " + derive.trait + " " +
          tools::item_kind_name(item.kind) + " " + item.name + ": " +
          std::to_string(input_tokens) + " input tokens, " +
          std::to_string(output_tokens) + " output tokens, " +
          micros(outcome.elapsed) + "\n");
    }
  }
  return status;
}

// Expands every file; returns the exit status.
int run(const Options& options) {
  Totals totals;
  Status status = kStatusOk;
  for (const std::string& file : options.files) {
    std::string name = file == "-" ? "<stdin>" : file;
    try {
      status = std::max(status, run_file(options, file, totals));
    } catch (const std::bad_alloc&) {
      put(name + ": internal error: out of memory\n");
      status = kStatusFailure;
    } catch (const std::exception& error) {
      put(name + ": internal error: " + error.what() + "\n");
      status = kStatusFailure;
    }
  }
  if (options.stats) {
    put("total: " + std::to_string(totals.items) + " items, " +
        std::to_string(totals.input_tokens) + " input tokens, " +
        std::to_string(totals.output_tokens) + " output tokens, " +
        micros(totals.expanding) + " expanding, " + micros(totals.lexing) +
        " lexing\n");
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  bool help = false;
  std::optional<Options> options = parse_args(argc, argv, help);
  if (help) {
    std::fputs(kUsage, stdout);
    return kStatusOk;
  }
  if (!options) {
    std::fputs(kUsage, stderr);
    return kStatusFailure;
  }
  int status = run(*options);
  std::fflush(stdout);
  return status;
}
