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
#include <vector>

#include "checks.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size,
                                   size_t max_size);

namespace {

using syntax::Delimiter;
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

// Every stream of `tokens`, the top level first, then depth first.
void collect_streams(TokenStream& tokens, std::vector<TokenStream*>& out) {
  out.push_back(&tokens);
  for (TokenTree& tree : tokens.trees_mut()) {
    if (tree.is_group()) collect_streams(tree.stream, out);
  }
}

// Replaces trees [begin, end) of `stream` with `with`.
void splice(TokenStream& stream, size_t begin, size_t end,
            const TokenStream& with) {
  std::vector<TokenTree>& trees = stream.trees_mut();
  trees.erase(trees.begin() + static_cast<ptrdiff_t>(begin),
              trees.begin() + static_cast<ptrdiff_t>(end));
  trees.insert(trees.begin() + static_cast<ptrdiff_t>(begin),
               with.trees().begin(), with.trees().end());
}

// The end of the type or expression that starts at `begin`: the next `,` or
// `;` outside angle brackets, or the end of the stream.
size_t end_of_type(const TokenStream& stream, size_t begin) {
  const std::vector<TokenTree>& trees = stream.trees();
  int angles = 0;
  for (size_t i = begin; i < trees.size(); ++i) {
    const TokenTree& tree = trees[i];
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
std::vector<size_t> item_starts(const TokenStream& stream) {
  std::vector<size_t> out{0};
  for (size_t i = 0; i < stream.size(); ++i) {
    if (stream[i].is_punct(',')) out.push_back(i + 1);
  }
  return out;
}

// The index of the item's name (the identifier after struct/enum/union at the
// top level), or npos.
size_t name_index(const TokenStream& tokens) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    const TokenTree& tree = tokens[i];
    if ((tree.is_ident("struct") || tree.is_ident("enum") ||
         tree.is_ident("union")) &&
        tokens[i + 1].is_ident()) {
      return i + 1;
    }
  }
  return std::string::npos;
}

// The mutations; each returns false when it found nothing to change.

// Replaces an identifier inside a `vorna(...)` attribute with a key.
bool mutate_attr_name(TokenStream& tokens, Rng& rng) {
  std::vector<TokenStream*> streams;
  collect_streams(tokens, streams);
  std::vector<TokenTree*> names;
  for (TokenStream* stream : streams) {
    std::vector<TokenTree>& trees = stream->trees_mut();
    for (size_t i = 0; i + 1 < trees.size(); ++i) {
      if (!trees[i].is_ident("vorna") || !trees[i + 1].is_group()) continue;
      std::vector<TokenStream*> inner;
      collect_streams(trees[i + 1].stream, inner);
      for (TokenStream* in : inner) {
        for (TokenTree& tree : in->trees_mut()) {
          if (tree.is_ident()) names.push_back(&tree);
        }
      }
    }
  }
  if (names.empty()) return false;
  TokenStream key = snippet(rng.pick(kKeys));
  *names[rng.below(names.size())] = key.trees().front();
  return true;
}

// Replaces the contents of a string literal, or changes its kind.
bool mutate_literal(TokenStream& tokens, Rng& rng) {
  std::vector<TokenStream*> streams;
  collect_streams(tokens, streams);
  std::vector<TokenTree*> literals;
  for (TokenStream* stream : streams) {
    for (TokenTree& tree : stream->trees_mut()) {
      if (tree.is_literal()) literals.push_back(&tree);
    }
  }
  if (literals.empty()) return false;
  TokenTree& literal = *literals[rng.below(literals.size())];
  std::string contents;
  if (literal.text.size() >= 2 && literal.text.front() == '"' &&
      literal.text.back() == '"') {
    contents = literal.text.substr(1, literal.text.size() - 2);
  }
  switch (rng.below(6)) {
    case 0:
    case 1:
      literal.text = "\"" + std::string(rng.pick(kValues)) + "\"";
      break;
    case 2: {
      // Byte-level changes to the contents; the lexer refuses what breaks.
      std::string buffer = contents;
      buffer.resize(contents.size() + 32);
      size_t size = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(buffer.data()),
                                     contents.size(), buffer.size());
      buffer.resize(size);
      literal.text = "\"" + buffer + "\"";
      break;
    }
    case 3:
      literal.text = "\"" + contents + std::string(rng.pick(kValues)) + "\"";
      break;
    case 4: {
      constexpr std::string_view kForms[] = {"r\"", "r#\"", "b\"", "br\"",
                                             "c\""};
      std::string_view form = rng.pick(kForms);
      std::string hashes = form.find('#') != std::string_view::npos ? "#" : "";
      literal.text = std::string(form) + contents + "\"" + hashes;
      break;
    }
    default: {
      constexpr std::string_view kOthers[] = {"1", "1u8", "1.5", "'c'",
                                              "b'c'", "\"\"", "0x10"};
      literal.text = rng.pick(kOthers);
      break;
    }
  }
  return true;
}

// Inserts an attribute before the item, a variant or a field.
bool insert_attribute(TokenStream& tokens, Rng& rng) {
  TokenStream attr = snippet(attribute(rng));
  if (attr.empty()) return false;
  std::vector<TokenStream*> streams;
  collect_streams(tokens, streams);
  // The top level half of the time: container attributes matter most.
  TokenStream& stream =
      rng.one_in(2) ? tokens : *streams[rng.below(streams.size())];
  std::vector<size_t> starts = item_starts(stream);
  size_t at = starts[rng.below(starts.size())];
  splice(stream, at, at, attr);
  return true;
}

// Replaces, adds or removes the generics or the where clause.
bool mutate_generics(TokenStream& tokens, Rng& rng) {
  size_t name = name_index(tokens);
  if (name == std::string::npos) return false;
  size_t begin = name + 1;
  if (rng.one_in(3)) {
    // A where clause goes before the body (a brace group) or the `;` of a
    // tuple or unit struct.
    size_t at = tokens.size();
    for (size_t i = begin; i < tokens.size(); ++i) {
      if (tokens[i].is_group(Delimiter::Brace) || tokens[i].is_punct(';')) {
        at = i;
        break;
      }
    }
    splice(tokens, at, at, snippet(rng.pick(kWheres)));
    return true;
  }
  size_t end = begin;
  if (begin < tokens.size() && tokens[begin].is_punct('<')) {
    int angles = 0;
    for (end = begin; end < tokens.size(); ++end) {
      if (tokens[end].is_punct('<')) ++angles;
      if (tokens[end].is_punct('>') && --angles == 0) {
        ++end;
        break;
      }
    }
  }
  splice(tokens, begin, std::min(end, tokens.size()),
         snippet(rng.pick(kGenerics)));
  return true;
}

// Replaces a field's type: after `name :` in a brace group, or an element of
// a parenthesised field list.
bool mutate_field_type(TokenStream& tokens, Rng& rng) {
  std::vector<TokenStream*> streams;
  collect_streams(tokens, streams);
  // (stream, first tree of the type)
  std::vector<std::pair<TokenStream*, size_t>> types;
  for (TokenStream* stream : streams) {
    const std::vector<TokenTree>& trees = stream->trees();
    for (size_t i = 0; i + 2 < trees.size(); ++i) {
      if (trees[i].is_ident() && trees[i + 1].is_punct(':') &&
          trees[i + 1].spacing == syntax::Spacing::Alone &&
          !(i > 0 && trees[i - 1].is_punct(':'))) {
        types.emplace_back(stream, i + 2);
      }
    }
  }
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Tuple fields: the parenthesised body of a tuple struct.
    if (!tokens[i].is_group(Delimiter::Parenthesis)) continue;
    TokenStream& body = tokens.trees_mut()[i].stream;
    for (size_t start : item_starts(body)) {
      if (start < body.size()) types.emplace_back(&body, start);
    }
  }
  if (types.empty()) return false;
  auto [stream, begin] = types[rng.below(types.size())];
  size_t end = end_of_type(*stream, begin);
  std::string text(rng.pick(kTypes));
  if (rng.one_in(4)) text = "$(" + text + ")";
  if (rng.one_in(4)) text = attribute(rng) + " " + text;
  splice(*stream, begin, end, snippet(text));
  return true;
}

// Wraps a run of trees in an invisible group, or unwraps one.
bool mutate_invisible(TokenStream& tokens, Rng& rng) {
  std::vector<TokenStream*> streams;
  collect_streams(tokens, streams);
  TokenStream& stream = *streams[rng.below(streams.size())];
  std::vector<TokenTree>& trees = stream.trees_mut();
  if (trees.empty()) return false;
  for (size_t i = 0; i + 1 < trees.size(); ++i) {
    if (trees[i].is_punct('$') &&
        trees[i + 1].is_group(Delimiter::Parenthesis) && rng.one_in(2)) {
      TokenStream inner = trees[i + 1].stream;
      splice(stream, i, i + 2, inner);
      return true;
    }
  }
  size_t begin = rng.below(trees.size());
  size_t end = begin + 1 + rng.below(std::min<size_t>(4, trees.size() - begin));
  TokenStream inner;
  for (size_t i = begin; i < end; ++i) inner.push(trees[i]);
  TokenStream wrapped;
  wrapped.push_punct('$', syntax::Spacing::Alone);
  wrapped.push_group(Delimiter::Parenthesis, std::move(inner));
  splice(stream, begin, end, wrapped);
  return true;
}

// Deletes, duplicates, swaps or copies trees, or switches the item keyword.
bool mutate_trees(TokenStream& tokens, Rng& rng) {
  std::vector<TokenStream*> streams;
  collect_streams(tokens, streams);
  TokenStream& stream = *streams[rng.below(streams.size())];
  std::vector<TokenTree>& trees = stream.trees_mut();
  if (trees.empty()) return false;
  size_t i = rng.below(trees.size());
  switch (rng.below(5)) {
    case 0:
      trees.erase(trees.begin() + static_cast<ptrdiff_t>(i));
      return true;
    case 1: {
      // A field or variant, with its comma: the run up to the next `,`.
      size_t end = std::min(end_of_type(stream, i) + 1, trees.size());
      std::vector<TokenTree> copy(trees.begin() + static_cast<ptrdiff_t>(i),
                                  trees.begin() + static_cast<ptrdiff_t>(end));
      trees.insert(trees.begin() + static_cast<ptrdiff_t>(end), copy.begin(),
                   copy.end());
      return true;
    }
    case 2:
      std::swap(trees[i], trees[rng.below(trees.size())]);
      return true;
    case 3: {
      // A tree copied from anywhere in the item.
      TokenStream& from = *streams[rng.below(streams.size())];
      if (from.empty()) return false;
      TokenTree copy = from[rng.below(from.size())];
      trees.insert(trees.begin() + static_cast<ptrdiff_t>(i), std::move(copy));
      return true;
    }
    default: {
      size_t name = name_index(tokens);
      if (name == std::string::npos) return false;
      tokens.trees_mut()[name - 1].text = rng.pick(kKeywords);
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
  std::vector<TokenStream*> into;
  std::vector<TokenStream*> from;
  collect_streams(first, into);
  collect_streams(second, from);
  *into[rng.below(into.size())] = *from[rng.below(from.size())];
  return emit(syntax::to_source(first), out, max_out_size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::check_source(
      std::string_view(reinterpret_cast<const char*>(data), size),
      /*twice=*/true);
  return 0;
}
