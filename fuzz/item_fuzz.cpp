// Structure-aware fuzz target: starts from valid derive inputs (the seed
// corpus in fuzz/corpus/) and mutates them as token trees rather than bytes,
// so that most inputs stay items the derives accept or refuse at their
// attributes instead of failing to lex. The mutations work where the derives
// look: attribute names and values, the string contents of `bound`, `rename`,
// `with`, `default`, `tag` and the like, generics and where clauses, field
// types, invisible groups (`$( ... )`), and the trees of fields and variants.
// Every input is checked with the properties of checks.h, and each request is
// run twice to check that the answer's bytes do not change.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size,
                                   size_t max_size);

namespace {

using syntax::Delimiter;
using syntax::TokenSlice;
using syntax::TokenStream;
using syntax::TokenTree;

// The words that may stand inside `#[vorna(...)]`, and a few that may not.
constexpr std::string_view kKeys[] = {
    "rename", "alias", "default", "skip_serializing", "skip_deserializing",
    "skip", "skip_serializing_if", "serialize_with", "deserialize_with",
    "with", "bound", "borrow", "getter", "flatten", "rename_all", "other",
    "untagged", "repr", "non_exhaustive", "rename_all_fields", "transparent",
    "deny_unknown_fields", "tag", "content", "from", "try_from", "into",
    "remote", "field_identifier", "variant_identifier", "crate", "expecting",
    "serialize", "deserialize", "vorna", "r#rename", "Rename", "unknown"};

// Contents of string-literal values: bounds, paths, names, cases, garbage.
constexpr std::string_view kValues[] = {
    // bounds
    "", "T: Tr", "T: Tr + 'a", "'a: 'b", "T: Tr<'de>", "where T: Tr", "T:",
    "T: for<'x> Tr<'x>", "<T as Tr>::A: Tr", "T: ?Sized", "T: Tr,", ",",
    "'de: 'a", "Self: Sized", "T: Tr, U: Tr", "T: 'static",
    // paths
    "m", "::m::n", "self::m", "crate::x", "Self::f", "m::<T>",
    "<T as Tr>::f", "T", "a b", "1", "r#type", "super::x", "Vec<T>",
    "Option<&'a str>", "_vorna::X", "m::f()", "Tr::f", "&'a str", "(A, B)",
    "[u8; 4]", "fn() -> T", "Box<dyn Tr>", "T<'de>",
    // names and cases
    "a", "type", "\\u{0}", "\\n", "\\u{10FFFF}", "\xc3\xa9",
    "\xf0\x9d\x92\xb3", "\\\"", "\\\\", "a-b", "a.b", "0", "__field0",
    "__ignore", "__other", "camelCase", "snake_case", "lowercase",
    "UPPERCASE", "PascalCase", "SCREAMING_SNAKE_CASE", "kebab-case",
    "SCREAMING-KEBAB-CASE", "bogus", "u8", "i64", "\\t\\r"};

// Field types, some of them only valid in certain places.
constexpr std::string_view kTypes[] = {
    "T", "u8", "&'a str", "&'a [u8]", "Cow<'a, str>", "Option<T>", "Box<T>",
    "Vec<Option<T>>", "[T; 3]", "(T, u8)", "()", "!", "_", "fn(T) -> T",
    "dyn Tr + Send", "impl Tr", "<T as Tr>::A", "T::A", "Self",
    "PhantomData<&'a T>", "std::marker::PhantomData<T>", "&'static str",
    "&mut T", "*const T", "$(T)", "$(&'a str)", "$(dyn Tr + Send)",
    "Foo<N>", "[u8; N]", "Box<dyn for<'x> Fn(&'x T) -> T + 'a>",
    "m!(T)", "(T,)", "Option<Cow<'a, [u8]>>", "&'a &'b str",
    "$(Option<$(T)>)", "&'de str", "::std::borrow::Cow<'a, str>",
    "HashMap<K, V>", "T<'a, U, N>", "[T]", "str", "&'a Option<T>"};

// Generic parameter lists (empty: none).
constexpr std::string_view kGenerics[] = {
    "", "<T>", "<'a>", "<'a, T>", "<'a: 'b, 'b, T: 'a + Tr>", "<T = u8>",
    "<T: ?Sized>", "<const N: usize>", "<'de>", "<'de, T>", "<T, U,>",
    "<#[vorna(bound = \"T: Tr\")] T>", "<'a, 'de: 'a>", "<T: Tr<'a>>",
    "<$(T)>", "<'a, T: 'a + ?Sized, const N: usize = 3>"};

// Where clauses.
constexpr std::string_view kWheres[] = {
    "where T: Tr", "where T: Tr<'a>, 'a: 'static", "where", "where Self: Sized",
    "where for<'x> &'x T: Tr", "where T: Tr,", "where $(T): Tr"};

// Attributes to insert before the item, a variant or a field; `K` stands for
// a key, `V` for a value's contents.
constexpr std::string_view kAttrs[] = {
    "#[vorna(K)]", "#[vorna(K = \"V\")]",
    "#[vorna(K(serialize = \"V\", deserialize = \"V\"))]",
    "#[vorna(K(deserialize = \"V\"))]", "#[vorna(K = V)]",
    "#[vorna(K, K = \"V\")]", "#[vorna]", "#[vorna = \"V\"]", "#[vorna()]",
    "#[vorna(K = 1)]", "#[vorna(K = r\"V\")]", "#[vorna(K = b\"V\")]",
    "#[repr(u8)]", "#[doc = \"V\"]", "#[vorna(K(V))]", "#[vorna(K::K)]",
    "#[vorna(K = \"V\",)]", "#[vorna(K = true)]"};

// Item heads to switch between.
constexpr std::string_view kKeywords[] = {"struct", "enum", "union"};

// A random source for one mutation, seeded by libFuzzer.
class Rng {
 public:
  explicit Rng(unsigned seed) : engine_(seed) {}
  // A number in [0, n); n > 0.
  size_t below(size_t n) {
    return std::uniform_int_distribution<size_t>(0, n - 1)(engine_);
  }
  // True with probability 1/n.
  bool one_in(size_t n) { return below(n) == 0; }
  // A random element of an array.
  template <typename T, size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }

 private:
  std::minstd_rand engine_;
};

// Lexes a snippet of source (all spans the call site); empty on failure.
TokenStream snippet(std::string_view text) {
  TokenStream out;
  if (syntax::lex(text, syntax::Span{}, out)) return TokenStream();
  return out;
}

// A stream of an item, named by the entry of the group that holds it;
// kTopLevel names the item's own stream.
constexpr uint32_t kTopLevel = UINT32_MAX;

// The trees of `stream` in order, for the mutations that index them.
std::vector<TokenTree> trees_of(TokenSlice stream) {
  std::vector<TokenTree> out;
  for (TokenTree tree : stream) out.push_back(tree);
  return out;
}

// The stream `where` of `tokens`.
TokenSlice stream_at(const TokenStream& tokens, uint32_t where) {
  if (where == kTopLevel) return tokens;
  return TokenTree(tokens, where).stream();
}

// Every stream of `tokens`, the top level first, then depth first.
std::vector<uint32_t> collect_streams(const TokenStream& tokens) {
  std::vector<uint32_t> out{kTopLevel};
  for (uint32_t i = 0; i < tokens.entry_count(); ++i) {
    if (tokens.entry(i).kind == syntax::TokenKind::Group) out.push_back(i);
  }
  return out;
}

// Every stream inside `group` (a group of `tokens`), its own content first,
// then depth first.
std::vector<uint32_t> streams_in(const TokenStream& tokens, TokenTree group) {
  std::vector<uint32_t> out;
  uint32_t end = group.index() + group.token().width();
  for (uint32_t i = group.index(); i < end; ++i) {
    if (tokens.entry(i).kind == syntax::TokenKind::Group) out.push_back(i);
  }
  return out;
}

// One change: the trees [begin, end) of the stream `where` become `with`.
struct Splice {
  uint32_t where;
  size_t begin;
  size_t end;
  const TokenStream& with;
};

// Appends the trees of `from` to `out`, making the change in `from` when
// `here` (it is the stream changed) and in the groups below it.
void append_spliced(TokenSlice from, bool here, const Splice& change,
                    TokenStream& out) {
  size_t i = 0;
  for (TokenTree tree : from) {
    if (here && i == change.begin) out.append(change.with);
    bool replaced = here && i >= change.begin && i < change.end;
    ++i;
    if (replaced) continue;
    if (!tree.is_group()) {
      out.push(tree);
      continue;
    }
    uint32_t group = out.open_group(tree.delimiter(), tree.span(),
                                    tree.span_open(), tree.span_close());
    append_spliced(tree.stream(), tree.index() == change.where, change, out);
    out.close_group(group);
  }
  if (here && change.begin >= i) out.append(change.with);
}

// Replaces trees [begin, end) of the stream `where` of `tokens` with `with`
// (a stream of its own).
void splice(TokenStream& tokens, uint32_t where, size_t begin, size_t end,
            const TokenStream& with) {
  TokenStream out;
  append_spliced(tokens, where == kTopLevel, Splice{where, begin, end, with},
                 out);
  tokens = std::move(out);
}

// The end of the type or expression that starts at `begin`: the next `,` or
// `;` outside angle brackets, or the end of the stream.
size_t end_of_type(TokenSlice stream, size_t begin) {
  std::vector<TokenTree> trees = trees_of(stream);
  int angles = 0;
  for (size_t i = begin; i < trees.size(); ++i) {
    TokenTree tree = trees[i];
    bool arrow = tree.is_punct('>') && i > 0 && trees[i - 1].is_punct('-');
    if (tree.is_punct('<')) ++angles;
    if (tree.is_punct('>') && !arrow && angles > 0) --angles;
    if (angles == 0 && (tree.is_punct(',') || tree.is_punct(';'))) return i;
  }
  return trees.size();
}

// Builds an attribute from a template: `K` a random key, `V` a random value.
std::string attribute(Rng& rng) {
  std::string out;
  for (char ch : rng.pick(kAttrs)) {
    if (ch == 'K') {
      out += rng.pick(kKeys);
    } else if (ch == 'V') {
      out += rng.pick(kValues);
    } else {
      out += ch;
    }
  }
  return out;
}

// The positions of `stream` where an attribute can go: its start and after
// each top-level `,`.
std::vector<size_t> item_starts(TokenSlice stream) {
  std::vector<size_t> out{0};
  std::vector<TokenTree> trees = trees_of(stream);
  for (size_t i = 0; i < trees.size(); ++i) {
    if (trees[i].is_punct(',')) out.push_back(i + 1);
  }
  return out;
}

// The index of the item's name (the identifier after struct/enum/union at the
// top level), or npos.
size_t name_index(const TokenStream& tokens) {
  std::vector<TokenTree> trees = trees_of(tokens);
  for (size_t i = 0; i + 1 < trees.size(); ++i) {
    TokenTree tree = trees[i];
    if ((tree.is_ident("struct") || tree.is_ident("enum") ||
         tree.is_ident("union")) &&
        trees[i + 1].is_ident()) {
      return i + 1;
    }
  }
  return std::string::npos;
}

// The mutations; each returns false when it found nothing to change.

// Replaces an identifier inside a `vorna(...)` attribute with a key.
bool mutate_attr_name(TokenStream& tokens, Rng& rng) {
  // (stream, index of the identifier in it)
  std::vector<std::pair<uint32_t, size_t>> names;
  for (uint32_t where : collect_streams(tokens)) {
    std::vector<TokenTree> trees = trees_of(stream_at(tokens, where));
    for (size_t i = 0; i + 1 < trees.size(); ++i) {
      if (!trees[i].is_ident("vorna") || !trees[i + 1].is_group()) continue;
      for (uint32_t in : streams_in(tokens, trees[i + 1])) {
        std::vector<TokenTree> inner = trees_of(stream_at(tokens, in));
        for (size_t k = 0; k < inner.size(); ++k) {
          if (inner[k].is_ident()) names.emplace_back(in, k);
        }
      }
    }
  }
  if (names.empty()) return false;
  TokenStream key = snippet(rng.pick(kKeys));
  auto [where, at] = names[rng.below(names.size())];
  TokenStream name;
  name.push(key.at(0));
  splice(tokens, where, at, at + 1, name);
  return true;
}

// Replaces the contents of a string literal, or changes its kind.
bool mutate_literal(TokenStream& tokens, Rng& rng) {
  // (stream, index of the literal in it)
  std::vector<std::pair<uint32_t, size_t>> literals;
  for (uint32_t where : collect_streams(tokens)) {
    std::vector<TokenTree> trees = trees_of(stream_at(tokens, where));
    for (size_t i = 0; i < trees.size(); ++i) {
      if (trees[i].is_literal()) literals.emplace_back(where, i);
    }
  }
  if (literals.empty()) return false;
  auto [where, at] = literals[rng.below(literals.size())];
  TokenTree literal = stream_at(tokens, where).at(at);
  syntax::Span span = literal.span();
  std::string text(literal.text());
  std::string contents;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    contents = text.substr(1, text.size() - 2);
  }
  switch (rng.below(6)) {
    case 0:
    case 1:
      text = "\"" + std::string(rng.pick(kValues)) + "\"";
      break;
    case 2: {
      // Byte-level changes to the contents; the lexer refuses what breaks.
      std::string buffer = contents;
      buffer.resize(contents.size() + 32);
      size_t size = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(buffer.data()),
                                     contents.size(), buffer.size());
      buffer.resize(size);
      text = "\"" + buffer + "\"";
      break;
    }
    case 3:
      text = "\"" + contents + std::string(rng.pick(kValues)) + "\"";
      break;
    case 4: {
      constexpr std::string_view kForms[] = {"r\"", "r#\"", "b\"", "br\"",
                                             "c\""};
      std::string_view form = rng.pick(kForms);
      std::string hashes = form.find('#') != std::string_view::npos ? "#" : "";
      text = std::string(form) + contents + "\"" + hashes;
      break;
    }
    default: {
      constexpr std::string_view kOthers[] = {"1", "1u8", "1.5", "'c'",
                                              "b'c'", "\"\"", "0x10"};
      text = rng.pick(kOthers);
      break;
    }
  }
  TokenStream changed;
  changed.push_literal(text, span);
  splice(tokens, where, at, at + 1, changed);
  return true;
}

// Inserts an attribute before the item, a variant or a field.
bool insert_attribute(TokenStream& tokens, Rng& rng) {
  TokenStream attr = snippet(attribute(rng));
  if (attr.empty()) return false;
  std::vector<uint32_t> streams = collect_streams(tokens);
  // The top level half of the time: container attributes matter most.
  uint32_t where =
      rng.one_in(2) ? kTopLevel : streams[rng.below(streams.size())];
  std::vector<size_t> starts = item_starts(stream_at(tokens, where));
  size_t at = starts[rng.below(starts.size())];
  splice(tokens, where, at, at, attr);
  return true;
}

// Replaces, adds or removes the generics or the where clause.
bool mutate_generics(TokenStream& tokens, Rng& rng) {
  size_t name = name_index(tokens);
  if (name == std::string::npos) return false;
  std::vector<TokenTree> trees = trees_of(tokens);
  size_t begin = name + 1;
  if (rng.one_in(3)) {
    // A where clause goes before the body (a brace group) or the `;` of a
    // tuple or unit struct.
    size_t at = trees.size();
    for (size_t i = begin; i < trees.size(); ++i) {
      if (trees[i].is_group(Delimiter::Brace) || trees[i].is_punct(';')) {
        at = i;
        break;
      }
    }
    splice(tokens, kTopLevel, at, at, snippet(rng.pick(kWheres)));
    return true;
  }
  size_t end = begin;
  if (begin < trees.size() && trees[begin].is_punct('<')) {
    int angles = 0;
    for (end = begin; end < trees.size(); ++end) {
      if (trees[end].is_punct('<')) ++angles;
      if (trees[end].is_punct('>') && --angles == 0) {
        ++end;
        break;
      }
    }
  }
  splice(tokens, kTopLevel, begin, std::min(end, trees.size()),
         snippet(rng.pick(kGenerics)));
  return true;
}

// Replaces a field's type: after `name :` in a brace group, or an element of
// a parenthesised field list.
bool mutate_field_type(TokenStream& tokens, Rng& rng) {
  // (stream, first tree of the type)
  std::vector<std::pair<uint32_t, size_t>> types;
  for (uint32_t where : collect_streams(tokens)) {
    std::vector<TokenTree> trees = trees_of(stream_at(tokens, where));
    for (size_t i = 0; i + 2 < trees.size(); ++i) {
      if (trees[i].is_ident() && trees[i + 1].is_punct(':') &&
          trees[i + 1].spacing() == syntax::Spacing::Alone &&
          !(i > 0 && trees[i - 1].is_punct(':'))) {
        types.emplace_back(where, i + 2);
      }
    }
  }
  for (TokenTree tree : tokens) {
    // Tuple fields: the parenthesised body of a tuple struct.
    if (!tree.is_group(Delimiter::Parenthesis)) continue;
    TokenSlice body = tree.stream();
    for (size_t start : item_starts(body)) {
      if (start < body.size()) types.emplace_back(tree.index(), start);
    }
  }
  if (types.empty()) return false;
  auto [where, begin] = types[rng.below(types.size())];
  size_t end = end_of_type(stream_at(tokens, where), begin);
  std::string text(rng.pick(kTypes));
  if (rng.one_in(4)) text = "$(" + text + ")";
  if (rng.one_in(4)) text = attribute(rng) + " " + text;
  splice(tokens, where, begin, end, snippet(text));
  return true;
}

// Wraps a run of trees in an invisible group, or unwraps one.
bool mutate_invisible(TokenStream& tokens, Rng& rng) {
  std::vector<uint32_t> streams = collect_streams(tokens);
  uint32_t where = streams[rng.below(streams.size())];
  std::vector<TokenTree> trees = trees_of(stream_at(tokens, where));
  if (trees.empty()) return false;
  for (size_t i = 0; i + 1 < trees.size(); ++i) {
    if (trees[i].is_punct('$') &&
        trees[i + 1].is_group(Delimiter::Parenthesis) && rng.one_in(2)) {
      TokenStream inner = trees[i + 1].stream().to_stream();
      splice(tokens, where, i, i + 2, inner);
      return true;
    }
  }
  size_t begin = rng.below(trees.size());
  size_t end = begin + 1 + rng.below(std::min<size_t>(4, trees.size() - begin));
  TokenStream inner;
  for (size_t i = begin; i < end; ++i) inner.push(trees[i]);
  TokenStream wrapped;
  wrapped.push_punct('$', syntax::Spacing::Alone);
  wrapped.push_group(Delimiter::Parenthesis, inner);
  splice(tokens, where, begin, end, wrapped);
  return true;
}

// Deletes, duplicates, swaps or copies trees, or switches the item keyword.
bool mutate_trees(TokenStream& tokens, Rng& rng) {
  std::vector<uint32_t> streams = collect_streams(tokens);
  uint32_t where = streams[rng.below(streams.size())];
  TokenSlice stream = stream_at(tokens, where);
  std::vector<TokenTree> trees = trees_of(stream);
  if (trees.empty()) return false;
  size_t i = rng.below(trees.size());
  switch (rng.below(5)) {
    case 0:
      splice(tokens, where, i, i + 1, TokenStream());
      return true;
    case 1: {
      // A field or variant, with its comma: the run up to the next `,`.
      size_t end = std::min(end_of_type(stream, i) + 1, trees.size());
      TokenStream copy;
      for (size_t k = i; k < end; ++k) copy.push(trees[k]);
      splice(tokens, where, end, end, copy);
      return true;
    }
    case 2: {
      // Two trees trade places.
      size_t j = rng.below(trees.size());
      TokenStream swapped;
      for (size_t k = 0; k < trees.size(); ++k) {
        swapped.push(trees[k == i ? j : k == j ? i : k]);
      }
      splice(tokens, where, 0, trees.size(), swapped);
      return true;
    }
    case 3: {
      // A tree copied from anywhere in the item.
      TokenSlice from = stream_at(tokens, streams[rng.below(streams.size())]);
      if (from.empty()) return false;
      TokenStream copy;
      copy.push(from.at(rng.below(from.size())));
      splice(tokens, where, i, i, copy);
      return true;
    }
    default: {
      size_t name = name_index(tokens);
      if (name == std::string::npos) return false;
      TokenStream keyword;
      keyword.push_ident(rng.pick(kKeywords), tokens.at(name - 1).span());
      splice(tokens, kTopLevel, name - 1, name, keyword);
      return true;
    }
  }
}

// Applies one random structural mutation.
bool mutate_once(TokenStream& tokens, Rng& rng) {
  switch (rng.below(8)) {
    case 0:
      return mutate_attr_name(tokens, rng);
    case 1:
    case 2:
      return mutate_literal(tokens, rng);
    case 3:
      return insert_attribute(tokens, rng);
    case 4:
      return mutate_generics(tokens, rng);
    case 5:
      return mutate_field_type(tokens, rng);
    case 6:
      return mutate_invisible(tokens, rng);
    default:
      return mutate_trees(tokens, rng);
  }
}

// Writes `text` to the fuzzer's buffer if it fits; returns its size or 0.
size_t emit(const std::string& text, uint8_t* data, size_t max_size) {
  if (text.empty() || text.size() > max_size) return 0;
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size,
                                          size_t max_size, unsigned seed) {
  Rng rng(seed);
  TokenStream tokens;
  std::string_view source(reinterpret_cast<const char*>(data), size);
  // One in ten mutations, and any input that does not lex, goes to the
  // byte-level mutator; the rest change the token trees.
  if (rng.one_in(10) || syntax::lex(source, syntax::Span{}, tokens)) {
    return LLVMFuzzerMutate(data, size, max_size);
  }
  size_t rounds = 1 + rng.below(3);
  bool changed = false;
  for (size_t i = 0; i < rounds; ++i) changed |= mutate_once(tokens, rng);
  if (!changed) return LLVMFuzzerMutate(data, size, max_size);
  size_t written = emit(syntax::to_source(tokens), data, max_size);
  return written != 0 ? written : LLVMFuzzerMutate(data, size, max_size);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1,
                                            size_t size1,
                                            const uint8_t* data2,
                                            size_t size2, uint8_t* out,
                                            size_t max_out_size,
                                            unsigned seed) {
  // Puts a group of the second item in place of a group of the first: the
  // fields of one struct in another, a variant list into a struct...
  Rng rng(seed);
  TokenStream first;
  TokenStream second;
  if (syntax::lex(std::string_view(reinterpret_cast<const char*>(data1), size1),
                  syntax::Span{}, first) ||
      syntax::lex(std::string_view(reinterpret_cast<const char*>(data2), size2),
                  syntax::Span{}, second)) {
    return 0;
  }
  std::vector<uint32_t> into = collect_streams(first);
  std::vector<uint32_t> from = collect_streams(second);
  TokenStream taken =
      stream_at(second, from[rng.below(from.size())]).to_stream();
  uint32_t where = into[rng.below(into.size())];
  splice(first, where, 0, stream_at(first, where).size(), taken);
  return emit(syntax::to_source(first), out, max_out_size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::check_source(
      std::string_view(reinterpret_cast<const char*>(data), size),
      /*twice=*/true);
  return 0;
}
