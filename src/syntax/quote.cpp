/*
 * Expands Rust token templates with holes into token streams, and builds the literals and
 * identifiers that go into them. Constructing a `Template` lexes its text into `tokens_`; `Parser`
 * then turns that into a tree of nodes that refer to tokens and argument names by index, adjusting
 * token spacing in place. An expansion first binds the arguments into an environment indexed like
 * `names_`, then walks the nodes and appends to the output, with repetitions rebinding their list
 * arguments for each pass. `TemplateSlot` parses a call site's template on demand and publishes
 * one shared instance. The remaining functions produce literal tokens and checked identifiers.
 */
#include "syntax/quote.h"

#include <algorithm>
#include <utility>

#include "syntax/ast.h"
#include "syntax/error.h"
#include "syntax/lexer.h"
#include "syntax/literal.h"

namespace syntax {

using quote_detail::ValueRef;
using Node = Template::Node;

namespace {

// The longest template excerpt quoted in a message.
constexpr size_t kExcerptLength = 60;

// Turns the template's lexed tokens into nodes, interning argument names.
class Parser {
 public:
  // The parser owns nothing: it adjusts `tokens` and fills `names` in place, and `excerpt` is a
  // view, so all three must outlive it.
  Parser(TokenStream& tokens, List<std::string>& names,
         std::string_view excerpt)
      : tokens_(tokens), names_(names), excerpt_(excerpt) {}

  // Parses one level of trees (a whole template, or a group's content).
  List<Node> parse(TokenSlice trees) {
    List<Node> nodes;
    auto it = trees.begin();
    while (it != trees.end()) {
      TokenTree tree = *it;
      auto after = it;
      ++after;
      // At the end of a level `next` is an empty tree, so a final `#` fails the test below and is
      // kept as a plain token. The same happens to the `#` of `#[inline]`, because a bracket group
      // matches none of the three cases.
      TokenTree next = after != trees.end() ? *after : TokenTree();
      if (tree.is_punct('#') && next) {
        if (next.is_ident()) {
          if (next.raw()) {
            fail("`#r#" + std::string(next.text()) +
                 "` is not an argument name");
          }
          Node var;
          var.kind = Node::Kind::Var;
          var.var = intern(next.text());
          nodes.push_back(std::move(var));
          // `after` stood on the name, so stepping past it consumes both the `#` and the name.
          it = ++after;
          continue;
        }
        if (next.is_group(Delimiter::Parenthesis)) {
          it = parse_repeat(trees, after, nodes);
          continue;
        }
        if (next.is_punct('#')) {
          // `##` is one literal `#`: keep the second, with its spacing.
          push_token(next, nodes);
          it = ++after;
          continue;
        }
      }
      if (tree.is_group()) {
        Node group;
        group.kind = Node::Kind::Group;
        group.entry = tree.index();
        // The recursive call adjusts the spacing of the group's own content, but names go to the
        // shared list, so `#x` has the same index at every nesting level.
        group.children = parse(tree.stream());
        nodes.push_back(std::move(group));
      } else {
        push_token(tree, nodes);
      }
      it = after;
    }
    // This has to wait until the level is complete, because the spacing of a token depends on the
    // node that follows it.
    fix_spacing(nodes);
    return nodes;
  }

 private:
  [[noreturn]] void fail(std::string_view problem) const {
    throw InternalError("quote template `" + std::string(excerpt_) +
                        "`: " + std::string(problem));
  }

  // Appends a plain token.
  static void push_token(TokenTree tree, List<Node>& nodes) {
    Node token;
    token.kind = Node::Kind::Token;
    token.entry = tree.index();
    nodes.push_back(std::move(token));
  }

  // Parses the repetition whose `( ... )` group is at `group`, then its
  // separator and `*`; returns the position after the `*`.
  TokenSlice::Iterator parse_repeat(TokenSlice trees,
                                    TokenSlice::Iterator group,
                                    List<Node>& nodes) {
    Node repeat;
    repeat.kind = Node::Kind::Repeat;
    repeat.children = parse((*group).stream());
    // This also collects names from nested groups and repetitions, so an outer repetition knows
    // the lists that are used only further in. Sorting then makes duplicates adjacent, as
    // `std::unique` needs: uses 2, 0, 2 become 0, 2.
    collect_vars(repeat.children, repeat.vars);
    std::sort(repeat.vars.begin(), repeat.vars.end());
    repeat.vars.resize(static_cast<size_t>(
        std::unique(repeat.vars.begin(), repeat.vars.end()) -
        repeat.vars.begin()));
    // The number of passes comes from the list arguments, so a repetition without any argument
    // would have no length.
    if (repeat.vars.empty()) fail("repetition `#(...)` uses no argument");

    // The separator is one token, or puncts joined into one operator.
    auto it = group;
    ++it;
    // A `*` here means there is no separator, so `*` itself cannot be one. For `#(...)=>*` the `=`
    // is taken first, the loop adds `>` because `=` is Joint, and the `*` stops it.
    if (it != trees.end() && !(*it).is_punct('*') && !(*it).is_group()) {
      repeat.separator.push_back((*it).index());
      ++it;
      while (last_separator(repeat).is_punct() &&
             last_separator(repeat).spacing() == Spacing::Joint &&
             it != trees.end() && (*it).is_punct() && !(*it).is_punct('*')) {
        repeat.separator.push_back((*it).index());
        ++it;
      }
      // The `*` after the separator is not part of the output.
      tokens_.entry_mut(repeat.separator.back()).spacing = Spacing::Alone;
    }
    if (it == trees.end() || !(*it).is_punct('*')) {
      fail("repetition `#(...)` must end in `*`, or in a separator and `*`");
    }
    nodes.push_back(std::move(repeat));
    return ++it;
  }

  // The last separator token of a repetition.
  TokenTree last_separator(const Node& repeat) const {
    return TokenTree(tokens_, repeat.separator.back());
  }

  // Adds the argument names used in `nodes` to `vars`.
  static void collect_vars(const List<Node>& nodes,
                           List<uint32_t>& vars) {
    // Only Var nodes are recorded; the recursion reaches those inside groups and repetitions, as
    // both keep their content in `children`.
    for (const Node& node : nodes) {
      if (node.kind == Node::Kind::Var) vars.push_back(node.var);
      collect_vars(node.children, vars);
    }
  }

  // A punct is Joint only when the next token of the output is a punct from
  // the template: a `#` marker or the `*` of a repetition that followed it in
  // the text is not output, so `&#expr` prints `&` alone. A lifetime's `'`
  // stays joined to what follows.
  void fix_spacing(List<Node>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].kind != Node::Kind::Token) continue;
      // The change is made in the shared token storage, which expansion later reads by entry, so
      // it is done once per template and not per expansion.
      Token& token = tokens_.entry_mut(nodes[i].entry);
      TokenTree tree(tokens_, nodes[i].entry);
      if (!tree.is_punct() || token.spacing != Spacing::Joint ||
          tree.is_punct('\'')) {
        continue;
      }
      // In `->` the `-` stays Joint because `>` is the next Token node. A punct that ends its
      // level, or comes before a group, argument or repetition, becomes Alone.
      bool next_is_punct =
          i + 1 < nodes.size() && nodes[i + 1].kind == Node::Kind::Token &&
          TokenTree(tokens_, nodes[i + 1].entry).is_punct();
      if (!next_is_punct) token.spacing = Spacing::Alone;
    }
  }

  // The index of an argument name, added on first use.
  uint32_t intern(std::string_view name) {
    // Names are only ever appended, so an index already stored in a node stays valid.
    for (size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) return static_cast<uint32_t>(i);
    }
    names_.push_back(std::string(name));
    return static_cast<uint32_t>(names_.size() - 1);
  }

  // The lexed template, whose spacing the parser adjusts.
  TokenStream& tokens_;
  // The template's argument names, in order of first use.
  List<std::string>& names_;
  // The start of the template, for messages.
  std::string_view excerpt_;
};

}  // namespace

Template::Template(std::string_view text) : text_(text) {
  if (std::optional<LexError> error = lex(text, Span::call_site(), tokens_)) {
    throw InternalError("quote template `" + excerpt() + "`: " +
                        error->message + " at byte " +
                        std::to_string(error->offset));
  }
  std::string start = excerpt();
  nodes_ = Parser(tokens_, names_, start).parse(tokens_);
  List<uint32_t> uses;
  uses.resize(names_.size());
  count_uses(nodes_, /*repeated=*/false, uses);
  printed_once_.resize(names_.size());
  // For `#a #b #(#a)*` the counts are 3 for `a` and 1 for `b`, so only `b` may be moved into the
  // output.
  for (size_t i = 0; i < names_.size(); ++i) printed_once_[i] = uses[i] == 1;
}

// Once set, `repeated` stays set for all deeper levels. The 2 stands for any count above one,
// since the constructor only tests for exactly 1.
void Template::count_uses(const List<Node>& nodes, bool repeated,
                          List<uint32_t>& uses) {
  for (const Node& node : nodes) {
    if (node.kind == Node::Kind::Var) {
      // A use inside a repetition may print many times: never moved.
      uses[node.var] += repeated ? 2 : 1;
    }
    count_uses(node.children, repeated || node.kind == Node::Kind::Repeat,
               uses);
  }
}

std::string Template::excerpt() const {
  // Collapse blanks so that a multi-line template reads on one line.
  std::string out;
  // Leading blanks vanish because `out` is still empty, and each later run of blanks becomes one
  // space.
  for (char c : text_) {
    bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    // Cut before a character, never inside a UTF-8 sequence.
    bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    // The limit counts bytes and is tested before appending, so a text of exactly 60 bytes gets no
    // `...`. Continuation bytes pass the test, letting a character that began before the limit be
    // completed.
    if (out.size() >= kExcerptLength && !continuation) {
      if (out.back() == ' ') out.pop_back();
      return out + "...";
    }
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The result is indexed like `names_`, so a node's `var` selects its slot directly. A null `ops`
// marks a slot not yet filled, which works because every `Arg` constructor sets it; both the
// duplicate and the missing-argument checks rely on this.
List<ValueRef> Template::bind(std::initializer_list<Arg> args) const {
  List<ValueRef> env;
  env.resize(names_.size());
  for (const Arg& arg : args) {
    auto it = std::find(names_.begin(), names_.end(), arg.name());
    if (it == names_.end()) {
      throw InternalError("quote template `" + excerpt() + "`: argument `" +
                          std::string(arg.name()) + "` is not used");
    }
    ValueRef& slot = env[it - names_.begin()];
    if (slot.ops != nullptr) {
      throw InternalError("quote template `" + excerpt() + "`: argument `" +
                          std::string(arg.name()) + "` is given twice");
    }
    slot = arg.value();
  }
  for (size_t i = 0; i < names_.size(); ++i) {
    if (env[i].ops == nullptr) {
      throw InternalError("quote template `" + excerpt() + "`: no argument `" +
                          names_[i] + "` for `#" + names_[i] + "`");
    }
  }
  return env;
}

void Template::expand(TokenStream& out, std::initializer_list<Arg> args) const {
  // The environment is local to the call because repetitions overwrite its entries; the template
  // stays unchanged and can be shared between threads. Names are checked before anything is
  // written, while list errors surface during the walk, when `out` may already hold earlier
  // tokens.
  List<ValueRef> env = bind(args);
  expand_nodes(nodes_, env, nullptr, out);
}

void Template::expand(TokenStream& out, Span span,
                      std::initializer_list<Arg> args) const {
  List<ValueRef> env = bind(args);
  // A non-null span pointer replaces the spans of template tokens; the other overload passes null.
  expand_nodes(nodes_, env, &span, out);
}

void Template::expand_nodes(const List<Node>& nodes,
                            List<ValueRef>& env, const Span* span,
                            TokenStream& out) const {
  for (const Node& node : nodes) {
    switch (node.kind) {
      case Node::Kind::Token: {
        out.push_leaf(TokenTree(tokens_, node.entry), span);
        break;
      }
      case Node::Kind::Group: {
        // Expand straight into the output, inside the group.
        const Token& group = tokens_.entry(node.entry);
        // `at` identifies the opened group and must go back to `close_group` once the children are
        // written.
        uint32_t at =
            span != nullptr
                ? out.open_group(group.delimiter, *span)
                : out.open_group(group.delimiter, group.span, group.open,
                                 group.close);
        expand_nodes(node.children, env, span, out);
        out.close_group(at);
        break;
      }
      case Node::Kind::Var: {
        ValueRef value = env[node.var];
        // Each enclosing repetition over the argument removes one level of depth. A list of lists
        // has depth 2, so inside a single repetition it is still a list and is rejected here.
        if (value.ops->depth != 0) {
          throw InternalError("quote template `" + excerpt() +
                              "`: argument `" + names_[node.var] +
                              "` is a list here; repeat it with `#(...)*`");
        }
        // Moving empties the caller's stream, so a second print would find its tokens gone;
        // `printed_once_` rules that out. List elements carry no `movable` and are printed through
        // `ops`.
        if (value.movable != nullptr && printed_once_[node.var]) {
          out.append(std::move(*value.movable));
        } else {
          value.ops->print(value.value, out);
        }
        break;
      }
      case Node::Kind::Repeat:
        expand_repeat(node, env, span, out);
        break;
    }
  }
}

void Template::expand_repeat(const Node& node, List<ValueRef>& env,
                             const Span* span, TokenStream& out) const {
  // The lists iterated here, with their values outside the repetition.
  List<std::pair<uint32_t, ValueRef>> lists;
  for (uint32_t var : node.vars) {
    // Arguments of depth 0 are left alone in `env` and print the same value on each pass.
    if (env[var].ops->depth > 0) lists.push_back({var, env[var]});
  }
  // The parser ensures that some argument is used, but only now is it known whether one of them is
  // a list that can set the number of passes.
  if (lists.empty()) {
    std::string used;
    for (uint32_t var : node.vars) {
      used += (used.empty() ? "`#" : ", `#") + names_[var] + "`";
    }
    throw InternalError("quote template `" + excerpt() +
                        "`: repetition over no list (it uses " + used + ")");
  }
  const auto& [first_var, first] = lists.front();
  size_t length = first.ops->size(first.value);
  for (const auto& [var, value] : lists) {
    size_t other = value.ops->size(value.value);
    if (other != length) {
      throw InternalError(
          "quote template `" + excerpt() +
          "`: lists of different lengths in one repetition: `" +
          names_[first_var] + "` has " + std::to_string(length) + ", `" +
          names_[var] + "` has " + std::to_string(other));
    }
  }
  // Three elements give two separators; an empty list prints nothing at all.
  for (size_t i = 0; i < length; ++i) {
    if (i > 0) {
      for (uint32_t separator : node.separator) {
        out.push_leaf(TokenTree(tokens_, separator), span);
      }
    }
    for (const auto& [var, value] : lists) {
      // The element is taken from the saved outer value, not from `env`, which holds the previous
      // element after the first pass. A nested repetition then sees this element and can iterate
      // it if it is a list itself.
      env[var] = value.ops->at(value.value, i);
    }
    expand_nodes(node.children, env, span, out);
  }
  // Without restoring, the second repetition in `#(#a)* #(#a)*` would find the last element of `a`
  // in place of the list.
  for (const auto& [var, value] : lists) env[var] = value;
}

const Template& TemplateSlot::parse() const {
  // If the template is malformed the constructor throws before anything is published, so `parsed_`
  // stays null and the next request parses again.
  const Template* parsed = new Template(text_);
  const Template* expected = nullptr;
  // Success releases the finished template to threads that load the pointer with acquire. On
  // failure the exchange stores the winner's pointer in `expected`, and the acquire order makes
  // its contents visible here.
  if (!__atomic_compare_exchange_n(&parsed_, &expected, parsed, false,
                                   __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
    // Another thread published its template first.
    delete parsed;
    return *expected;
  }
  return *parsed;
}

LitStr lit_str(std::string_view value, Span span) {
  // The value is kept unescaped; escaping happens when the literal is printed.
  return LitStr{std::string(value), span};
}

void to_tokens(const LitStr& lit, TokenStream& out) {
  out.push_literal(string_literal(lit.value), lit.span);
}

LitInt lit_int(uint64_t value, Span span) {
  return LitInt{value, IntSuffix::None, span};
}

LitInt lit_u32(uint32_t value, Span span) {
  return LitInt{value, IntSuffix::U32, span};
}

LitInt lit_u64(uint64_t value, Span span) {
  return LitInt{value, IntSuffix::U64, span};
}

LitInt lit_usize(uint64_t value, Span span) {
  return LitInt{value, IntSuffix::Usize, span};
}

void to_tokens(const LitInt& lit, TokenStream& out) {
  switch (lit.suffix) {
    case IntSuffix::None:
      out.push_literal(integer_literal(lit.value), lit.span);
      return;
    case IntSuffix::U32:
      // `lit_u32` takes a 32-bit value, so the cast loses nothing there; a `LitInt` built by hand
      // with this suffix must also fit in 32 bits.
      out.push_literal(u32_literal(static_cast<uint32_t>(lit.value)), lit.span);
      return;
    case IntSuffix::U64:
      out.push_literal(integer_literal(lit.value) + "u64", lit.span);
      return;
    case IntSuffix::Usize:
      out.push_literal(usize_literal(lit.value), lit.span);
      return;
  }
}

// Only the name is copied, not the raw flag, so `r#type` put into `__{}` gives `__type`.
FormatArg::FormatArg(const Ident& ident) : text_(ident.text) {}

FormatArg::FormatArg(TokenTree ident) {
  if (!ident.is_ident()) {
    throw InternalError("format_ident: argument is not an identifier");
  }
  text_ = ident.text();
}

Ident format_ident(std::string_view format,
                   std::initializer_list<FormatArg> args) {
  return format_ident(Span::call_site(), format, args);
}

Ident format_ident(Span span, std::string_view format,
                   std::initializer_list<FormatArg> args) {
  // It returns the error instead of throwing, so each caller writes a visible `throw`.
  auto fail = [&](std::string_view problem) {
    return InternalError("format_ident(\"" + std::string(format) +
                         "\"): " + std::string(problem));
  };
  std::string text;
  const FormatArg* next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '}') {
      if (next == args.end()) throw fail("more `{}` than arguments");
      text += next->text();
      ++next;
      ++i;
      continue;
    }
    // There is no escape for braces: `{0}` and `{{` both end up here.
    if (c == '{' || c == '}') throw fail("only `{}` placeholders are allowed");
    text += c;
  }
  if (next != args.end()) throw fail("more arguments than `{}`");

  // An identifier: optionally `r#`, then not a digit first, and only letters,
  // digits and `_` among ASCII characters (others are the user's Unicode).
  std::string_view name = text;
  // `name` is a view without the prefix, while `text` keeps it for the message and the comparison
  // below. A bare `r#` leaves an empty name, which is invalid.
  if (name.substr(0, 2) == "r#") name.remove_prefix(2);
  bool valid = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) {
    // Plain `char` may be signed, which would make bytes from 0x80 up negative and fail the
    // comparison.
    unsigned char u = static_cast<unsigned char>(c);
    bool ok = u >= 0x80 || c == '_' || (c >= 'a' && c <= 'z') ||
              (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) valid = false;
  }
  if (!valid) throw fail("`" + text + "` is not an identifier");
  Ident ident;
  // The lengths differ only when a prefix was removed: `r#type` has 6 characters against 4, so the
  // result is raw with the text `type`.
  ident.raw = name.size() != text.size();
  ident.text = std::string(name);
  ident.span = span;
  return ident;
}

}  // namespace syntax
