// Writes the seed corpus of the fuzz targets: every struct, enum and union
// item of the given Rust files that carries a derive, printed as source, one
// file per item named after its source file (`structs-012.rs`), duplicates
// dropped. Not a fuzz target (CMake builds only fuzz/*.cpp as targets):
//
//   c++ -std=c++20 -Isrc -Itools fuzz/tools/extract_seeds.cpp \
//       build/libvorna_tools.a build/libvorna_core.a -o /tmp/extract_seeds
//   /tmp/extract_seeds OUT_DIR FILE...
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "lib/find_items.h"
#include "syntax/lexer.h"
#include "syntax/printer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: extract_seeds OUT_DIR FILE...\n");
    return 2;
  }
  std::string out_dir = argv[1];
  std::set<std::string> seen;
  // Items written so far per source file stem, for the numbering.
  std::map<std::string, int> counts;
  int written = 0;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    syntax::SourceMap map;
    syntax::TokenStream tokens;
    if (syntax::lex(source, map, tokens)) {
      std::fprintf(stderr, "extract_seeds: skipping %s: does not lex\n",
                   argv[i]);
      continue;
    }
    std::string stem = argv[i];
    stem = stem.substr(stem.rfind('/') + 1);
    stem = stem.substr(0, stem.rfind('.'));
    for (const tools::FoundItem& item : tools::find_items(tokens)) {
      std::string printed = syntax::to_source(item.tokens);
      if (printed.find("derive") == std::string::npos) continue;
      if (!seen.insert(printed).second) continue;
      char name[32];
      std::snprintf(name, sizeof name, "-%03d.rs", counts[stem]++);
      std::ofstream(out_dir + "/" + stem + name) << printed << "\n";
      ++written;
    }
  }
  std::fprintf(stderr, "extract_seeds: %d items\n", written);
  return 0;
}
