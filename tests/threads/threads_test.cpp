// Runs both derives on every item of the given Rust files from several
// threads at once and checks that each answer equals, byte for byte, the
// answer of the same request made alone before any thread started. The
// compiler may expand on several threads; built with ThreadSanitizer this
// also catches a data race anywhere in the core.
//
//   threads_test [--threads N] [--rounds N] FILE...
//
// Every request goes through the C entry the shim calls (`vorna_expand`).
// Exit status 0 when every answer matched, 1 on a mismatch, 2 on bad input.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/abi.h"
#include "bridge/codec.h"
#include "lib/find_items.h"
#include "syntax/lexer.h"

namespace {

// One request: an encoded item and the derive to run on it.
struct Request {
  // Where the item is, for messages.
  std::string where;
  // A VORNA_ENTRY_* value.
  uint32_t entry = 0;
  // The encoded input buffer.
  bridge::Bytes input;
  // The answer when run alone.
  bridge::Bytes serial;
};

// Runs one request through the C entry and returns the answer's bytes.
bridge::Bytes expand(const Request& request) {
  VornaBuffer out = vorna_expand(request.entry, request.input.data(),
                                 request.input.size());
  bridge::Bytes bytes;
  if (out.data != nullptr) bytes.assign(out.data, out.data + out.len);
  vorna_buffer_free(out);
  return bytes;
}

// Adds a request per item of `path` and derive; false if it cannot be read.
// A file that does not lex (one testing the lexer's limits) adds nothing.
bool add_file(const std::string& path, std::vector<Request>& requests) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  std::string source = text.str();
  syntax::SourceMap map;
  syntax::TokenStream tokens;
  if (std::optional<syntax::LexError> error = syntax::lex(source, map, tokens)) {
    std::fprintf(stderr, "threads_test: skipping %s: %s\n", path.c_str(),
                 error->message.c_str());
    return true;
  }
  uint32_t span_count = 1;
  while (map.contains(syntax::Span{span_count})) ++span_count;
  for (const tools::FoundItem& item : tools::find_items(tokens)) {
    bridge::Bytes input;
    bridge::encode_input(item.tokens, span_count, input);
    for (uint32_t entry : {VORNA_ENTRY_SERIALIZE, VORNA_ENTRY_DESERIALIZE}) {
      Request request;
      request.where = path + ": " + item.name;
      request.entry = entry;
      request.input = input;
      requests.push_back(std::move(request));
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  size_t threads = 8;
  size_t rounds = 2;
  std::vector<Request> requests;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = std::strtoul(argv[++i], nullptr, 10);
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::strtoul(argv[++i], nullptr, 10);
    } else if (!add_file(argv[i], requests)) {
      std::fprintf(stderr, "threads_test: cannot read %s\n", argv[i]);
      return 2;
    }
  }
  if (requests.empty() || threads == 0) {
    std::fprintf(stderr, "usage: threads_test [--threads N] [--rounds N] "
                         "FILE... (with at least one item)\n");
    return 2;
  }
  for (Request& request : requests) request.serial = expand(request);

  // Every thread makes every request, each from its own starting point, so
  // that different requests overlap; all start at once.
  std::atomic<size_t> mismatches{0};
  std::latch start(static_cast<ptrdiff_t>(threads));
  std::vector<std::thread> workers;
  for (size_t t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      start.arrive_and_wait();
      size_t n = requests.size();
      for (size_t round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < n; ++k) {
          const Request& request = requests[(k + t * n / threads) % n];
          if (expand(request) == request.serial) continue;
          if (mismatches.fetch_add(1) < 10) {
            std::fprintf(stderr, "threads_test: %s (%s): answer differs\n",
                         request.where.c_str(),
                         request.entry == VORNA_ENTRY_SERIALIZE
                             ? "Serialize"
                             : "Deserialize");
          }
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  if (mismatches.load() != 0) {
    std::fprintf(stderr, "threads_test: %zu answers differ\n",
                 mismatches.load());
    return 1;
  }
  std::printf("threads_test: %zu requests x %zu rounds on %zu threads: every "
              "answer equals the serial one\n",
              requests.size(), rounds, threads);
  return 0;
}
