// Microbenchmark of the core alone: the Serialize expansion of a fixed corpus
// of realistic derive targets, timed whole and phase by phase, plus scaling
// series (the corpus repeated, one struct or enum growing wide).
//
// The corpus is a Rust source file of derive targets (by default the seeded
// corpus of the shared compile benchmark); its items are found with the
// tools' item finder and handed to the derive as the compiler would: one
// item at a time, without the `#[derive(...)]` attribute that invoked it, and
// with one span per token.
//
// Phases, each timed on its own over the whole corpus:
//   Lex        lexing the source file (the compiler's work, shown for scale)
//   Parse       parse_derive_input on each item's tokens
//   ParseModel  the parse, the `Self` replacement, Container::from_ast and
//               the error check
//   Derive      vorna::derive_serialize on the tokens: parse + model +
//               generation
//   Entry      the decode, derive and encode of the guarded entry, as the shim
//              calls it, on encoded input buffers
//   FirstPass  Derive over the corpus in a fresh process: adds the one-time
//              costs (lexing every quasi-quotation template on first use,
//              first touch of memory); the counters give the second pass of
//              the same process and the difference
// The model is ParseModel - Parse, generation Derive - ParseModel, and the
// one-time cost FirstPass - second pass.
//
// Usage: core_bench [--corpus=PATH] [benchmark flags]
//   --corpus defaults to VORNA_BENCH_CORPUS (set by the build) or the
//   environment variable of the same name.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/codec.h"
#include "bridge/entry.h"
#include "internals/ast.h"
#include "internals/ctxt.h"
#include "internals/derive.h"
#include "internals/receiver.h"
#include "lib.h"
#include "lib/find_items.h"
#include "private.h"
#include "ser/ser.h"
#include "syntax/ast.h"
#include "syntax/containers.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/parse.h"
#include "syntax/token.h"

namespace {

// One derive target, prepared once before any timing.
struct Item {
  // The item's name, for messages.
  std::string name;
  // The tokens the derive receives.
  syntax::TokenStream tokens;
  // `tokens` encoded as the shim hands them to the core.
  bridge::Bytes encoded;
  // Input tokens under the count rule of the compile benchmark.
  size_t in_tokens = 0;
  // Tokens of the generated implementation.
  size_t out_tokens = 0;
};

// A set of prepared items and its totals.
struct Corpus {
  // The items in source order.
  std::vector<Item> items;
  // Size of the source text.
  size_t source_bytes = 0;
  // The source text, for the lexing benchmark.
  std::string source;
  // Sum of the items' input tokens.
  size_t in_tokens = 0;
  // Sum of the items' output tokens.
  size_t out_tokens = 0;
};

// Where the corpus file is: the --corpus flag, set by main() before any
// benchmark runs and never changed after.
std::string& corpus_path() {
  static std::string path;
  return path;
}

[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "core_bench: %s\n", message.c_str());
  std::exit(2);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) die("cannot read corpus " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// True when `attr_group` (the bracket group after `#`) is `[derive(...)]`.
bool is_derive_attribute(syntax::TokenTree attr_group) {
  syntax::TokenSlice inner = attr_group.stream();
  return !inner.empty() && inner.front().is_ident("derive");
}

// The item's tokens without its `#[derive(...)]` attributes: what a derive
// receives from the compiler.
syntax::TokenStream strip_derive_attributes(const syntax::TokenStream& item) {
  syntax::TokenStream out;
  std::vector<syntax::TokenTree> trees = tools::trees_of(item);
  for (size_t i = 0; i < trees.size(); ++i) {
    if (trees[i].is_punct('#') && i + 1 < trees.size() &&
        trees[i + 1].is_group(syntax::Delimiter::Bracket) &&
        is_derive_attribute(trees[i + 1])) {
      ++i;
      continue;
    }
    out.push(trees[i]);
  }
  return out;
}

// The tokens of an expansion, or a message when it produced an error.
syntax::TokenStream expect_tokens(ser::Expansion expansion,
                                  const std::string& name) {
  if (expansion.error) {
    die("the derive refused " + name);
  }
  return std::move(expansion.tokens);
}

// The derive inputs of a source file, lexed with one span per token.
struct Loaded {
  // Each item's name and the tokens the derive receives.
  std::vector<std::pair<std::string, syntax::TokenStream>> items;
  // A bound on the span ids handed out: every id is below it.
  uint32_t span_count = 1;
};

// Lexes `source` and finds its items. Runs no derive, so that a process that
// has only loaded a corpus still has every template unlexed.
Loaded load(const std::string& source) {
  syntax::SourceMap map;
  syntax::TokenStream file;
  if (std::optional<syntax::LexError> error = syntax::lex(source, map, file)) {
    die("cannot lex the corpus: " + error->message + " at byte " +
        std::to_string(error->offset));
  }
  Loaded loaded;
  // One id per token at most (a group has two, counted twice), after id 0.
  loaded.span_count = static_cast<uint32_t>(tools::count_tokens(file) + 2);
  for (tools::FoundItem& found : tools::find_items(file)) {
    loaded.items.emplace_back(found.name,
                              strip_derive_attributes(found.tokens));
  }
  if (loaded.items.empty()) die("the corpus has no items");
  return loaded;
}

// Loads and prepares every item of `source`; checks that the phase entry
// points agree with the whole derive and that it accepts every item, so
// every benchmark times the same, successful work.
Corpus prepare(std::string source) {
  Corpus corpus;
  corpus.source_bytes = source.size();
  Loaded loaded = load(source);
  corpus.source = std::move(source);
  for (auto& [name, tokens] : loaded.items) {
    Item item;
    item.name = name;
    item.tokens = std::move(tokens);
    item.in_tokens = tools::count_tokens(item.tokens);
    syntax::TokenStream whole = vorna::derive_serialize(item.tokens);
    syntax::DeriveInput parsed = syntax::parse_derive_input(item.tokens);
    syntax::TokenStream phased =
        expect_tokens(ser::expand_derive_serialize(parsed), item.name);
    if (!(whole == phased)) die("the phases disagree on " + item.name);
    item.out_tokens = tools::count_tokens(whole);
    bridge::encode_input(item.tokens, loaded.span_count, item.encoded);
    corpus.in_tokens += item.in_tokens;
    corpus.out_tokens += item.out_tokens;
    corpus.items.push_back(std::move(item));
  }
  return corpus;
}

// The corpus of the --corpus file, prepared on first use.
const Corpus& corpus() {
  static const Corpus prepared = prepare(read_file(corpus_path()));
  return prepared;
}

// Adds the per-item and per-token counters: seconds per item and per input
// token, and the totals of one pass.
void set_counters(benchmark::State& state, size_t items, size_t in_tokens,
                  size_t out_tokens) {
  using benchmark::Counter;
  state.counters["items"] = static_cast<double>(items);
  state.counters["in_tok"] = static_cast<double>(in_tokens);
  state.counters["out_tok"] = static_cast<double>(out_tokens);
  state.counters["per_item"] =
      Counter(static_cast<double>(items),
              Counter::kIsIterationInvariantRate | Counter::kInvert);
  state.counters["per_in_tok"] =
      Counter(static_cast<double>(in_tokens),
              Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void set_corpus_counters(benchmark::State& state, const Corpus& c) {
  set_counters(state, c.items.size(), c.in_tokens, c.out_tokens);
}

// ---------------------------------------------------------------------------
// The corpus, phase by phase

void BM_Lex(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    syntax::SourceMap map;
    syntax::TokenStream file;
    benchmark::DoNotOptimize(syntax::lex(c.source, map, file));
    benchmark::DoNotOptimize(file);
  }
  set_corpus_counters(state, c);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(c.source_bytes));
}

void BM_Parse(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const Item& item : c.items) {
      syntax::DeriveInput parsed = syntax::parse_derive_input(item.tokens);
      benchmark::DoNotOptimize(parsed);
    }
  }
  set_corpus_counters(state, c);
}

// Parse and model from the tokens, as the derive does: the difference with
// BM_Parse is the model's share. (Timing the model on inputs parsed ahead
// would read 300 stored trees from cache-cold memory; the derive reads the
// tree it has just built.)
void BM_ParseModel(benchmark::State& state) {
  const Corpus& c = corpus();
  const syntax::Ident private_ident = private_::ident();
  for (auto _ : state) {
    for (const Item& item : c.items) {
      syntax::DeriveInput parsed = syntax::parse_derive_input(item.tokens);
      internals::receiver::replace_receiver(parsed);
      internals::ctxt::Ctxt cx;
      syntax::Opt<internals::ast::Container> cont =
          internals::ast::Container::from_ast(
              cx, parsed, internals::Derive::Serialize, private_ident);
      benchmark::DoNotOptimize(cont);
      syntax::Opt<syntax::Error> error = cx.check();
      if (error) die("the model refused " + item.name);
    }
  }
  set_corpus_counters(state, c);
}

void BM_Derive(benchmark::State& state) {
  const Corpus& c = corpus();
  for (auto _ : state) {
    for (const Item& item : c.items) {
      syntax::TokenStream out = vorna::derive_serialize(item.tokens);
      benchmark::DoNotOptimize(out);
    }
  }
  set_corpus_counters(state, c);
}

void BM_Entry(benchmark::State& state) {
  const Corpus& c = corpus();
  bridge::Bytes out;
  for (auto _ : state) {
    for (const Item& item : c.items) {
      bridge::run_entry(&vorna::derive_serialize, item.encoded, out);
      benchmark::DoNotOptimize(out.data());
    }
  }
  set_corpus_counters(state, c);
}

// The first and the second pass of one cold process, in seconds.
struct ColdPasses {
  // The first pass: every template lexed on first use, caches filled.
  double first = 0;
  // The second pass in the same process: the steady state.
  double second = 0;
};

// Times one pass of the derive over `loaded`, in seconds.
double derive_pass(const Loaded& loaded) {
  auto start = std::chrono::steady_clock::now();
  for (const auto& item : loaded.items) {
    syntax::TokenStream out = vorna::derive_serialize(item.second);
    benchmark::DoNotOptimize(out);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       start)
      .count();
}

// Runs two passes of the derive over `loaded` in a forked child. The caller
// must not have run any derive yet, so the child starts with every template
// unlexed, as the compiler's process does on its first derive.
ColdPasses cold_passes_in_child(const Loaded& loaded) {
  int fds[2];
  if (pipe(fds) != 0) die("pipe failed");
  pid_t pid = fork();
  if (pid < 0) die("fork failed");
  if (pid == 0) {
    close(fds[0]);
    ColdPasses passes;
    passes.first = derive_pass(loaded);
    passes.second = derive_pass(loaded);
    ssize_t written = write(fds[1], &passes, sizeof passes);
    _exit(written == sizeof passes ? 0 : 1);
  }
  close(fds[1]);
  ColdPasses passes;
  ssize_t got = read(fds[0], &passes, sizeof passes);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got != sizeof passes || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    die("the cold-pass child failed");
  }
  return passes;
}

// The cold passes measured by main() before any benchmark ran.
std::vector<ColdPasses>& cold_passes() {
  static std::vector<ColdPasses> passes;
  return passes;
}

// Reports the cold first passes, one per iteration, with the second pass of
// the same process and their difference (the one-time cost) as counters.
void BM_FirstPass(benchmark::State& state) {
  const std::vector<ColdPasses>& passes = cold_passes();
  size_t i = 0;
  double second = 0, once = 0;
  for (auto _ : state) {
    const ColdPasses& p = passes[i++ % passes.size()];
    state.SetIterationTime(p.first);
    second += p.second;
    once += p.first - p.second;
  }
  const Corpus& c = corpus();
  set_corpus_counters(state, c);
  double n = static_cast<double>(state.iterations());
  state.counters["second_pass_ms"] = second / n * 1e3;
  state.counters["one_time_ms"] = once / n * 1e3;
}

// ---------------------------------------------------------------------------
// Scaling

// The corpus repeated `times` times, as items of one long list.
void BM_DeriveRepeated(benchmark::State& state) {
  const Corpus& c = corpus();
  const size_t times = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    for (size_t t = 0; t < times; ++t) {
      for (const Item& item : c.items) {
        syntax::TokenStream out = vorna::derive_serialize(item.tokens);
        benchmark::DoNotOptimize(out);
      }
    }
  }
  set_counters(state, c.items.size() * times, c.in_tokens * times,
               c.out_tokens * times);
  state.SetComplexityN(static_cast<int64_t>(c.items.size() * times));
}

// The types the wide items cycle through.
constexpr const char* kFieldTypes[] = {
    "u32",        "String",         "Option<T>",       "Vec<(u16, bool)>",
    "Box<str>",   "std::collections::BTreeMap<String, u64>",
    "T",          "(u32, String)"};

// A named-field struct with `fields` fields: every third renamed, every
// seventh defaulted, every eleventh skipped (`u8`, a Default type).
std::string wide_struct_source(size_t fields) {
  std::string text =
      "#[vorna(rename_all = \"camelCase\")]\npub struct Wide<T> {\n";
  for (size_t i = 0; i < fields; ++i) {
    std::string n = std::to_string(i);
    if (i % 11 == 10) {
      text += "    #[vorna(skip)]\n    skipped_" + n + ": u8,\n";
      continue;
    }
    if (i % 3 == 0) text += "    #[vorna(rename = \"f" + n + "\")]\n";
    if (i % 7 == 6) text += "    #[vorna(default)]\n";
    text += "    pub field_" + n + ": " +
            kFieldTypes[i % (sizeof kFieldTypes / sizeof *kFieldTypes)] +
            ",\n";
  }
  return text + "}\n";
}

// An enum with `variants` variants cycling through unit, newtype, tuple and
// struct forms, every fifth renamed.
std::string wide_enum_source(size_t variants) {
  std::string text =
      "#[vorna(rename_all = \"snake_case\")]\npub enum Wide<T> {\n";
  for (size_t i = 0; i < variants; ++i) {
    std::string n = std::to_string(i);
    if (i % 5 == 4) text += "    #[vorna(rename = \"v" + n + "\")]\n";
    switch (i % 4) {
      case 0: text += "    Unit" + n + ",\n"; break;
      case 1: text += "    Newtype" + n + "(T),\n"; break;
      case 2: text += "    Tuple" + n + "(u32, String, Option<T>),\n"; break;
      default:
        text += "    Struct" + n + " { id: u64, name: String, inner: Vec<T> },\n";
        break;
    }
  }
  return text + "}\n";
}

// Lexes one item with per-token spans.
syntax::TokenStream lex_item(const std::string& source) {
  syntax::SourceMap map;
  syntax::TokenStream tokens;
  if (std::optional<syntax::LexError> error = syntax::lex(source, map, tokens)) {
    die("cannot lex a generated item: " + error->message);
  }
  return tokens;
}

void run_wide(benchmark::State& state, const std::string& source) {
  syntax::TokenStream tokens = lex_item(source);
  size_t out_tokens = tools::count_tokens(vorna::derive_serialize(tokens));
  for (auto _ : state) {
    syntax::TokenStream out = vorna::derive_serialize(tokens);
    benchmark::DoNotOptimize(out);
  }
  set_counters(state, 1, tools::count_tokens(tokens), out_tokens);
  state.counters["per_member"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate |
          benchmark::Counter::kInvert);
  state.SetComplexityN(state.range(0));
}

void BM_WideStruct(benchmark::State& state) {
  run_wide(state, wide_struct_source(static_cast<size_t>(state.range(0))));
}

void BM_WideEnum(benchmark::State& state) {
  run_wide(state, wide_enum_source(static_cast<size_t>(state.range(0))));
}

// The number of cold processes main() measures.
constexpr int kColdRuns = 15;

}  // namespace

BENCHMARK(BM_Lex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Derive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Entry)->Unit(benchmark::kMillisecond);
// Iterations must equal kColdRuns: one per measured cold process.
BENCHMARK(BM_FirstPass)->UseManualTime()->Iterations(kColdRuns)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_DeriveRepeated)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WideStruct)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WideEnum)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.substr(0, 9) == "--corpus=") {
      corpus_path() = std::string(arg.substr(9));
      continue;
    }
    args.push_back(argv[i]);
  }
  if (corpus_path().empty()) {
    if (const char* env = std::getenv("VORNA_BENCH_CORPUS")) {
      corpus_path() = env;
    }
  }
#ifdef VORNA_BENCH_CORPUS
  if (corpus_path().empty()) corpus_path() = VORNA_BENCH_CORPUS;
#endif
  if (corpus_path().empty()) die("no corpus: pass --corpus=PATH");
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  // Cold processes first: no derive has run in this one yet.
  {
    Loaded loaded = load(read_file(corpus_path()));
    for (int i = 0; i < kColdRuns; ++i) {
      cold_passes().push_back(cold_passes_in_child(loaded));
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
