// Every derive input of the fixture corpus parses and prints back token for
// token: kinds, texts, spacing, delimiters and spans.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/source.h"
#include "syntax/printer.h"
#include "syntax/syntax.h"

namespace {

// The fixture file next to this test.
std::string fixture_path(const std::string& name) {
  std::string here = __FILE__;
  return here.substr(0, here.find_last_of('/')) + "/fixtures/" + name;
}

// The blank-line-separated blocks of a fixture file.
std::vector<std::string> read_blocks(const std::string& name) {
  std::ifstream file(fixture_path(name));
  EXPECT_TRUE(file.good()) << "missing fixture " << name;
  std::vector<std::string> blocks;
  std::string line, block;
  while (std::getline(file, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) {
      if (!block.empty()) blocks.push_back(block);
      block.clear();
      continue;
    }
    block += line + "\n";
  }
  if (!block.empty()) blocks.push_back(block);
  return blocks;
}

// Counts the types kept as verbatim tokens: the corpus is written in syntax
// the parser models, so a verbatim type there means a parser fault hidden
// by the fallback.
struct VerbatimCounter : syntax::Visit {
  int count = 0;
  void visit_type(const syntax::Type& ty) override {
    if (ty.kind() == syntax::Type::Kind::Verbatim) ++count;
    syntax::walk_type(*this, ty);
  }
};

TEST(SyntaxRoundTrip, FixtureCorpusPrintsBackExactly) {
  std::vector<std::string> blocks = read_blocks("derive_inputs.rs");
  ASSERT_GT(blocks.size(), 20u);
  for (const std::string& block : blocks) {
    SCOPED_TRACE(block);
    LexedSource source = lex_source(block);
    syntax::DeriveInput input;
    try {
      input = syntax::parse_derive_input(source.tokens);
    } catch (const syntax::Error& e) {
      const syntax::ErrorMessage& m = e.messages()[0];
      ADD_FAILURE() << m.message << " at `" << source.covered(m.start, m.end)
                    << "`";
      continue;
    }
    VerbatimCounter verbatim;
    verbatim.visit_derive_input(input);
    EXPECT_EQ(verbatim.count, 0);

    syntax::TokenStream printed;
    syntax::to_tokens(input, printed);
    EXPECT_EQ(syntax::dump(printed, true), syntax::dump(source.tokens, true));
    EXPECT_TRUE(printed == source.tokens);

    // A copy is deep and prints the same.
    syntax::DeriveInput copy = input;
    input = syntax::DeriveInput{};
    syntax::TokenStream printed_copy;
    syntax::to_tokens(copy, printed_copy);
    EXPECT_TRUE(printed_copy == source.tokens);
  }
}

}  // namespace
