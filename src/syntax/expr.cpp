// Expressions: parsers and printers.
//
// The parser knows the whole expression grammar well enough to find where
// an expression ends; it models the forms that paths and types live in
// (binary, call, cast, field, index, paren, path, unary, literal, invisible
// group) and keeps every other form as its tokens.
#include <array>

#include "syntax/parse.h"
#include "syntax/parse_internal.h"

namespace syntax {

namespace {

using internal::PathStyle;

// Binding strength of operators, weakest first.
enum Prec : int {
  // The parser compares these values with a minimum and passes `prec + 1` for a right operand, so
  // they must stay consecutive integers. `kAny` belongs to no operator and, as a minimum, lets
  // every one of them through.
  kAny = 0,
  kAssign = 1,
  kRange = 2,
  kOr = 3,
  kAnd = 4,
  kCompare = 5,
  kBitOr = 6,
  kBitXor = 7,
  kBitAnd = 8,
  kShift = 9,
  kSum = 10,
  kProduct = 11,
  // One above `kProduct`, so the right operand of `*`, parsed at minimum 12, still takes a cast:
  // `a * b as u8` groups as `a * (b as u8)`.
  kCast = 12,
};

// What an infix operator builds.
enum class OpForm { Binary, Assign, Range };

// One infix operator.
struct InfixOp {
  // The operator text.
  std::string_view op;
  // Its binding strength.
  int prec;
  // What it builds.
  OpForm form;
};

// Longest operators first, so that `<<=` is not read as `<`.
constexpr std::array<InfixOp, 32> kInfixOps = {{
    {"<<=", kAssign, OpForm::Binary}, {">>=", kAssign, OpForm::Binary},
    {"..=", kRange, OpForm::Range},   {"...", kRange, OpForm::Range},
    {"..", kRange, OpForm::Range},    {"==", kCompare, OpForm::Binary},
    {"!=", kCompare, OpForm::Binary}, {"<=", kCompare, OpForm::Binary},
    {">=", kCompare, OpForm::Binary}, {"&&", kAnd, OpForm::Binary},
    {"||", kOr, OpForm::Binary},      {"+=", kAssign, OpForm::Binary},
    {"-=", kAssign, OpForm::Binary},  {"*=", kAssign, OpForm::Binary},
    {"/=", kAssign, OpForm::Binary},  {"%=", kAssign, OpForm::Binary},
    {"^=", kAssign, OpForm::Binary},  {"&=", kAssign, OpForm::Binary},
    {"|=", kAssign, OpForm::Binary},  {"<<", kShift, OpForm::Binary},
    {">>", kShift, OpForm::Binary},   {"=", kAssign, OpForm::Assign},
    {"<", kCompare, OpForm::Binary},  {">", kCompare, OpForm::Binary},
    {"+", kSum, OpForm::Binary},      {"-", kSum, OpForm::Binary},
    {"*", kProduct, OpForm::Binary},  {"/", kProduct, OpForm::Binary},
    {"%", kProduct, OpForm::Binary},  {"^", kBitXor, OpForm::Binary},
    {"&", kBitAnd, OpForm::Binary},   {"|", kBitOr, OpForm::Binary},
}};

// The infix operator that comes next, or null.
const InfixOp* peek_infix(const ParseStream& input) {
  // The first match wins, so the table's order decides between operators sharing a prefix. The
  // pointer goes into the constant table and stays valid after the call.
  for (const InfixOp& op : kInfixOps) {
    if (input.peek_op(op.op)) return &op;
  }
  return nullptr;
}

// Restrictions of the position being parsed.
struct Context {
  // A condition or scrutinee, where `Path { ... }` is not a struct literal.
  bool no_struct = false;
};

// Declared ahead because the grammar is mutually recursive: conditions, closures and operands
// below lead back to these two.
Expr parse_expr_prec(ParseStream& input, int min_prec, Context ctx);
Expr parse_unary(ParseStream& input, Context ctx);

// The tokens from `start` to the cursor as a verbatim expression.
Expr verbatim(const ParseStream& input, size_t start) {
  // Covers what has been consumed since `start`, so call it after the whole form has been parsed.
  // Subexpressions parsed along the way serve to find the end; their nodes are dropped and their
  // tokens kept here.
  return Expr{ExprVerbatim{input.since(start).to_stream()}};
}

// True when an operand can start here (the optional end of a range, the
// value of `return` or `break`).
bool can_start_expr(const ParseStream& input, Context ctx) {
  TokenTree t = input.peek();
  if (!t) return false;
  // In a condition the brace opens the body: in `match a.. { }` the range has no end operand, and
  // the block is left for the caller.
  if (t.is_group()) return !(ctx.no_struct && t.is_group(Delimiter::Brace));
  if (t.is_literal()) return true;
  // `as` and `else` continue the surrounding code, so after an open range or a bare `return` they
  // must not be taken as an operand.
  if (t.is_ident()) return !t.is_ident("as") && !t.is_ident("else");
  if (input.peek_lifetime()) return true;
  switch (t.ch()) {
    case '-':
    case '!':
    case '*':
    case '&':
    case '|':
    case '<':
    case '#':
      // These characters can also begin a compound operator or an arrow, none of which starts an
      // operand. Otherwise they lead a unary operator, a borrow, a closure (`|`), a qualified path
      // (`<`) or an attribute (`#`).
      return !input.peek_op("-=") && !input.peek_op("!=") &&
             !input.peek_op("*=") && !input.peek_op("&=") &&
             !input.peek_op("|=") && !input.peek_op("<=") &&
             !input.peek_op("->");
    case ':':
      return input.peek_op("::");
    case '.':
      return input.peek_op("..") || input.peek_op("..=");
    default:
      return false;
  }
}

// A brace group (a block), required.
void expect_block(ParseStream& input) {
  input.expect_group(Delimiter::Brace, "curly braces");
}

// A condition of `if` or `while` (a `let` is parsed as a primary).
void parse_condition(ParseStream& input) {
  // `no_struct` keeps `if x { }` from reading `x { }` as a struct literal, which would swallow the
  // block that the caller expects next.
  parse_expr_prec(input, kAny, Context{true});
}

// `if cond { } else if cond { } else { }`.
void parse_if(ParseStream& input) {
  // Each `else if` recurses instead of looping, so a long chain must count towards the depth
  // limit.
  DepthGuard guard(input);
  input.expect_keyword("if");
  parse_condition(input);
  expect_block(input);
  if (!input.peek_keyword("else")) return;
  input.expect_keyword("else");
  if (input.peek_keyword("if")) {
    parse_if(input);
  } else {
    expect_block(input);
  }
}

// Tokens of a pattern up to the top-level keyword `stop` or `=`.
void skip_pattern(ParseStream& input, std::string_view stop) {
  // A delimited group is one token here, so an `=` or `in` inside parentheses or braces does not
  // stop the scan. Reaching the end is not reported here: the caller's expect of `in` or `=` comes
  // next.
  while (!input.is_empty()) {
    if (!stop.empty() && input.peek_keyword(stop)) return;
    if (stop.empty() && input.peek_op("=")) return;
    input.advance();
  }
}

// A closure `move |a, b| body` (the keywords before `|` are consumed).
void parse_closure(ParseStream& input, Context ctx) {
  // An empty parameter list is two `|` tokens, hence two advances.
  if (input.peek_op("||")) {
    input.advance();
    input.advance();
  } else {
    input.expect_punct('|');
    while (!input.peek_punct('|')) input.advance();
    input.expect_punct('|');
  }
  if (input.peek_op("->")) {
    input.expect_op("->");
    parse_type_no_plus(input);
    // After an explicit return type the body has to be a block; without one, the code below
    // accepts any expression.
    expect_block(input);
    return;
  }
  // The body is parsed at the weakest level, so it takes every operator that follows: in `|x| x +
  // 1` the sum belongs to the closure. `ctx` is passed on because a closure in a condition must
  // still leave the brace alone.
  parse_expr_prec(input, kAny, ctx);
}

// A path expression, and what a path can begin: a macro call or a struct
// literal (both kept verbatim).
Expr parse_path_expr(ParseStream& input, Context ctx) {
  size_t start = input.position();
  ExprPath path = parse_expr_path(input);
  // A `!` makes a macro call only with a real delimited group right after it; in `a != b` the next
  // token is `=`, so the path ends before the operator. A qualified path cannot name a macro.
  if (input.peek_op("!") && !path.qself) {
    TokenTree group = input.peek(1);
    if (group.is_group() &&
        group.delimiter() != Delimiter::None) {
      input.advance();
      input.advance();
      return verbatim(input, start);
    }
  }
  // The fields are not parsed: the brace group is consumed whole and kept as tokens.
  if (!ctx.no_struct && input.peek_group(Delimiter::Brace)) {
    input.advance();
    return verbatim(input, start);
  }
  return Expr{std::move(path)};
}

// A keyword-led expression; returns false when `word` leads none.
bool parse_keyword_expr(ParseStream& input, std::string_view word,
                        Context ctx) {
  if (word == "if") {
    // `parse_if` consumes the `if` itself, unlike the branches below, which advance past their
    // keyword first.
    parse_if(input);
    return true;
  }
  if (word == "match") {
    input.advance();
    parse_expr_prec(input, kAny, Context{true});
    expect_block(input);
    return true;
  }
  if (word == "loop" || word == "unsafe") {
    input.advance();
    expect_block(input);
    return true;
  }
  if (word == "while") {
    input.advance();
    parse_condition(input);
    expect_block(input);
    return true;
  }
  if (word == "for") {
    input.advance();
    skip_pattern(input, "in");
    input.expect_keyword("in");
    parse_expr_prec(input, kAny, Context{true});
    expect_block(input);
    return true;
  }
  if (word == "let") {
    input.advance();
    skip_pattern(input, "");
    input.expect_op("=");
    // Parsed from `kCompare` up, so `&&` and `||` end the scrutinee: in `if let Some(x) = a && b`
    // the `let` stops after `a`, and the enclosing condition takes `&& b`.
    parse_expr_prec(input, kCompare, Context{true});
    return true;
  }
  if (word == "async" || word == "const" || word == "move" ||
      word == "static") {
    input.advance();
    // Takes the rest of prefixes such as `async move`. What follows decides the form: a brace
    // group is a block, anything else must be a closure.
    while (input.peek_keyword("move") || input.peek_keyword("async")) {
      input.advance();
    }
    if (input.peek_group(Delimiter::Brace)) {
      input.advance();
      return true;
    }
    parse_closure(input, ctx);
    return true;
  }
  if (word == "return" || word == "break" || word == "continue" ||
      word == "yield" || word == "become") {
    input.advance();
    // The label of `break 'a` or `continue 'a` comes before the optional value. The keywords share
    // one branch, so a value is accepted after any of them.
    if (input.peek_lifetime()) input.expect_lifetime();
    if (can_start_expr(input, ctx)) parse_expr_prec(input, kAny, ctx);
    return true;
  }
  // Handled as keywords so that they end up verbatim instead of as one-segment paths.
  if (word == "true" || word == "false" || word == "_") {
    input.advance();
    return true;
  }
  return false;
}

// `(...)`: a parenthesized expression, or a tuple or unit value (verbatim).
Expr parse_paren_expr(ParseStream& input) {
  size_t start = input.position();
  TokenTree group = input.advance();
  ParseStream inner = input.nested(group);
  if (inner.is_empty()) return verbatim(input, start);
  // Uses `parse_expr` with a fresh context: inside parentheses a struct literal is allowed again,
  // even within a condition.
  Expr first = parse_expr(inner);
  // No comma after the first expression means plain parentheses. `(a,)` goes on past this test:
  // its comma is consumed, the loop finds nothing more, and it is kept as a one-element tuple.
  if (inner.is_empty()) {
    ExprParen paren;
    paren.paren = DelimSpan::of(group);
    paren.expr = std::move(first);
    return Expr{std::move(paren)};
  }
  inner.expect_op(",");
  while (!inner.is_empty()) {
    parse_expr(inner);
    if (inner.is_empty()) break;
    inner.expect_op(",");
  }
  return verbatim(input, start);
}

// An invisible group: the expression inside, or its tokens.
Expr parse_invisible_group(ParseStream& input) {
  size_t start = input.position();
  // The group is consumed before its content is tried, so both outcomes leave the cursor just
  // after it, and the fallback below covers exactly this group.
  TokenTree group = input.advance();
  ParseStream inner = input.nested(group);
  try {
    Expr expr = parse_expr(inner);
    inner.expect_end();
    ExprGroup result;
    result.group = DelimSpan::of(group);
    result.expr = std::move(expr);
    return Expr{std::move(result)};
  } catch (const internal::DepthError&) {
    // Exceeding the depth limit must end the parse; falling back to tokens here would hide it.
    throw;
  } catch (const Error&) {
    // An invisible group may hold something other than an expression, so a failed parse is not an
    // error and the group survives as tokens.
    return verbatim(input, start);
  }
}

// Parses one operand without prefix or postfix operators. Order matters: keywords are tried before
// paths, since both are identifiers, and forms without a node of their own are parsed for their
// extent and returned verbatim from `start`.
Expr parse_primary(ParseStream& input, Context ctx) {
  TokenTree t = input.peek();
  if (!t) throw input.error("expected an expression");
  size_t start = input.position();
  if (t.is_literal()) return Expr{ExprLit{input.expect_literal()}};
  if (t.is_group()) {
    switch (t.delimiter()) {
      case Delimiter::None:
        return parse_invisible_group(input);
      case Delimiter::Parenthesis:
        return parse_paren_expr(input);
      case Delimiter::Bracket:
      case Delimiter::Brace:
        // Arrays and blocks are taken whole; their content is neither parsed nor checked.
        input.advance();
        return verbatim(input, start);
    }
  }
  // A raw identifier such as `r#match` is an ordinary name, so it skips the keyword forms and is
  // read as a path.
  if (t.is_ident() && !t.raw()) {
    if (parse_keyword_expr(input, t.text(), ctx)) {
      return verbatim(input, start);
    }
  }
  if (t.is_ident() || input.peek_op("::") || input.peek_punct('<')) {
    return parse_path_expr(input, ctx);
  }
  if (input.peek_lifetime()) {
    // A labelled loop or block `'a: loop { }`; labels may stack, so each
    // counts as a level.
    DepthGuard guard(input);
    input.expect_lifetime();
    input.expect_op(":");
    parse_primary(input, ctx);
    return verbatim(input, start);
  }
  if (input.peek_punct('|')) {
    parse_closure(input, ctx);
    return verbatim(input, start);
  }
  if (input.peek_punct('#')) {
    parse_outer_attributes(input);
    // The attributes apply to the operand with its prefix and postfix operators, not to a
    // following infix operator. Both results are dropped; the tokens from `start` include them.
    parse_unary(input, ctx);
    return verbatim(input, start);
  }
  throw input.error("expected an expression");
}

// Call, index, field, method call, `?` and `.await` after a primary.
Expr parse_postfix(ParseStream& input, Context ctx) {
  // Each suffix wraps the expression so far in a new node, so `a.b.c` nests to the left without
  // recursion in the parser. `deepen` counts those levels, because the printers do recurse through
  // them.
  DepthGuard guard(input);
  size_t start = input.position();
  Expr expr = parse_primary(input, ctx);
  while (true) {
    if (input.peek_group(Delimiter::Parenthesis)) {
      TokenTree group = input.advance();
      ParseStream inner = input.nested(group);
      ExprCall call;
      call.func = std::move(expr);
      call.paren = DelimSpan::of(group);
      // Accepts an empty list and a trailing comma: in `f(a,)` the separator is stored and the
      // loop then finds the group empty.
      while (!inner.is_empty()) {
        call.args.push_value(parse_expr(inner));
        if (inner.is_empty()) break;
        call.args.push_separator(inner.expect_op(","));
      }
      guard.deepen();
      expr = Expr{std::move(call)};
      continue;
    }
    if (input.peek_group(Delimiter::Bracket)) {
      TokenTree group = input.advance();
      ParseStream inner = input.nested(group);
      ExprIndex index;
      index.expr = std::move(expr);
      index.bracket = DelimSpan::of(group);
      index.index = parse_expr(inner);
      // An index is exactly one expression, so leftover tokens are an error.
      inner.expect_end();
      guard.deepen();
      expr = Expr{std::move(index)};
      continue;
    }
    if (input.peek_op("?")) {
      input.advance();
      guard.deepen();
      // Replaces the node built so far by all tokens since `start`: in `a.b?` the field node for
      // `a.b` is discarded, and later suffixes wrap the verbatim `a.b?`.
      expr = verbatim(input, start);
      continue;
    }
    if (input.peek_op(".")) {
      TokenTree member = input.peek(1);
      if (member.is_ident()) {
        // Offsets count from the dot: `.` is 0, the name 1, then either `(` at 2, or `::` at 2 and
        // 3 with `<` at 4, as in `x.parse::<T>()`. A name with neither is a field, unless it is
        // `await`.
        bool method = input.peek_group(Delimiter::Parenthesis, 2) ||
                      (input.peek_op("::", 2) && input.peek_punct('<', 4));
        if (member.is_ident("await") || method) {
          input.advance();
          input.advance();
          if (method) {
            internal::parse_path_arguments(input, PathStyle::Expr);
            input.expect_group(Delimiter::Parenthesis, "parentheses");
          }
          guard.deepen();
          expr = verbatim(input, start);
          continue;
        }
      }
      // A literal is a tuple index such as `x.0`. In `x.0.1` the Rust lexer makes `0.1` one float
      // literal, which is then stored as a single member.
      if ((member.is_ident() || member.is_literal())) {
        ExprField field;
        field.base = std::move(expr);
        field.dot = input.expect_op(".");
        field.member.push(input.advance());
        guard.deepen();
        expr = Expr{std::move(field)};
        continue;
      }
      input.advance();
      throw input.error("expected identifier");
    }
    return expr;
  }
}

Expr parse_unary(ParseStream& input, Context ctx) {
  DepthGuard guard(input);
  size_t start = input.position();
  // Unary operators bind tighter than infix ones and looser than suffixes: `-a.b` negates `a.b`.
  // The exclusions keep compound operators and `->` from being split.
  if ((input.peek_punct('-') && !input.peek_op("-=") && !input.peek_op("->")) ||
      (input.peek_punct('!') && !input.peek_op("!=")) ||
      (input.peek_punct('*') && !input.peek_op("*="))) {
    ExprUnary unary;
    // Takes one character even when more are joined, so `**p` becomes two nested nodes through the
    // recursion.
    unary.op = internal::take_op(input, 1);
    unary.expr = parse_unary(input, ctx);
    return Expr{std::move(unary)};
  }
  if (input.peek_punct('&') && !input.peek_op("&=")) {
    // `&&x` works the same way: one `&` is taken here and the recursive call takes the second.
    internal::take_op(input, 1);
    // `raw` is an ordinary name unless `const` or `mut` follows, so `&raw` alone borrows a
    // variable called `raw`.
    if (input.peek_keyword("raw") &&
        (input.peek_keyword("const", 1) || input.peek_keyword("mut", 1))) {
      input.advance();
      input.advance();
    } else if (input.peek_keyword("mut")) {
      input.advance();
    }
    parse_unary(input, ctx);
    return verbatim(input, start);
  }
  return parse_postfix(input, ctx);
}

// Precedence climbing: reads an operand, then folds in operators at least as strong as `min_prec`.
// For `a * b + c`, the right side of `*` is parsed at minimum 12, stops at `+` (10) and returns
// `b`; the loop then folds `a * b` and goes on with `+`.
Expr parse_expr_prec(ParseStream& input, int min_prec, Context ctx) {
  DepthGuard guard(input);
  size_t start = input.position();
  Expr lhs;
  if (input.peek_op("..") || input.peek_op("..=") || input.peek_op("...")) {
    internal::take_op(input, input.peek_op("..") ? 2 : 3);
    // The end operand starts one level above ranges, so `..a + 1` takes the whole sum but a second
    // range operator is not absorbed. The end may be missing, as in `a[..]`.
    if (can_start_expr(input, ctx)) parse_expr_prec(input, kRange + 1, ctx);
    lhs = verbatim(input, start);
  } else {
    lhs = parse_unary(input, ctx);
  }
  while (true) {
    if (input.peek_keyword("as") && kCast >= min_prec) {
      ExprCast cast;
      cast.expr = std::move(lhs);
      cast.as_token = input.expect_keyword("as");
      // A `+` after the type must stay an addition: `x as u8 + 1` is a sum, not a type with an
      // extra bound.
      cast.ty = parse_type_no_plus(input);
      guard.deepen();
      lhs = Expr{std::move(cast)};
      continue;
    }
    const InfixOp* op = peek_infix(input);
    // A weaker operator is left unread for the caller whose minimum admits it.
    if (op == nullptr || op->prec < min_prec) return lhs;
    Punct punct = internal::take_op(input, op->op.size());
    guard.deepen();
    if (op->form == OpForm::Range) {
      if (can_start_expr(input, ctx)) parse_expr_prec(input, kRange + 1, ctx);
      lhs = verbatim(input, start);
      continue;
    }
    // Assignments reuse their own level for the right side, so `a = b = c` groups as `a = (b =
    // c)`. The others ask for one level more, so `a - b - c` folds as `(a - b) - c`.
    bool right_assoc = op->prec == kAssign;
    Expr rhs = parse_expr_prec(input, right_assoc ? op->prec : op->prec + 1,
                               ctx);
    if (op->form == OpForm::Assign) {
      // Plain `=` has no node, so both sides go back to tokens. Compound forms such as `+=` are
      // marked `Binary` in the table and become an `ExprBinary`.
      lhs = verbatim(input, start);
      continue;
    }
    ExprBinary binary;
    binary.left = std::move(lhs);
    binary.op = std::move(punct);
    binary.right = std::move(rhs);
    lhs = Expr{std::move(binary)};
  }
}

}  // namespace

// Stops at the first token that cannot continue the expression and does not require the end of
// input; callers that need it check for themselves.
Expr parse_expr(ParseStream& input) {
  return parse_expr_prec(input, kAny, Context{});
}

// ---------------------------------------------------------------------------
// Printers

void to_tokens(const ExprVerbatim& node, TokenStream& out) {
  out.append(node.tokens);
}

// Adds no parentheses, so a tree put together by hand prints with its intended grouping only if
// paren or group nodes hold it.
void to_tokens(const ExprBinary& node, TokenStream& out) {
  to_tokens(node.left, out);
  to_tokens(node.op, out);
  to_tokens(node.right, out);
}

void to_tokens(const ExprCall& node, TokenStream& out) {
  to_tokens(node.func, out);
  // The content is collected in a stream of its own and then wrapped, with the original delimiter
  // spans from the node.
  TokenStream inner;
  to_tokens(node.args, inner);
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
}

void to_tokens(const ExprCast& node, TokenStream& out) {
  to_tokens(node.expr, out);
  to_tokens(node.as_token, out);
  to_tokens(node.ty, out);
}

void to_tokens(const ExprField& node, TokenStream& out) {
  to_tokens(node.base, out);
  to_tokens(node.dot, out);
  out.append(node.member);
}

// The invisible delimiters are printed again, so the content keeps its grouping: `a + b` inside
// the group stays one operand next to a `*`.
void to_tokens(const ExprGroup& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.expr, inner);
  push_group(out, Delimiter::None, node.group, std::move(inner));
}

void to_tokens(const ExprIndex& node, TokenStream& out) {
  to_tokens(node.expr, out);
  TokenStream inner;
  to_tokens(node.index, inner);
  push_group(out, Delimiter::Bracket, node.bracket, std::move(inner));
}

void to_tokens(const ExprLit& node, TokenStream& out) {
  to_tokens(node.lit, out);
}

void to_tokens(const ExprParen& node, TokenStream& out) {
  TokenStream inner;
  to_tokens(node.expr, inner);
  push_group(out, Delimiter::Parenthesis, node.paren, std::move(inner));
}

void to_tokens(const ExprPath& node, TokenStream& out) {
  print_qpath(node.qself, node.path, out);
}

void to_tokens(const ExprUnary& node, TokenStream& out) {
  to_tokens(node.op, out);
  to_tokens(node.expr, out);
}

void to_tokens(const Expr& node, TokenStream& out) {
  // Each kind dereferences the matching `as<...>()` result unchecked, so `kind()` and the stored
  // node must agree. A new kind needs a case here, or it would print nothing.
  switch (node.kind()) {
    case Expr::Kind::Verbatim:
      return to_tokens(*node.as<ExprVerbatim>(), out);
    case Expr::Kind::Binary:
      return to_tokens(*node.as<ExprBinary>(), out);
    case Expr::Kind::Call:
      return to_tokens(*node.as<ExprCall>(), out);
    case Expr::Kind::Cast:
      return to_tokens(*node.as<ExprCast>(), out);
    case Expr::Kind::Field:
      return to_tokens(*node.as<ExprField>(), out);
    case Expr::Kind::Group:
      return to_tokens(*node.as<ExprGroup>(), out);
    case Expr::Kind::Index:
      return to_tokens(*node.as<ExprIndex>(), out);
    case Expr::Kind::Lit:
      return to_tokens(*node.as<ExprLit>(), out);
    case Expr::Kind::Paren:
      return to_tokens(*node.as<ExprParen>(), out);
    case Expr::Kind::Path:
      return to_tokens(*node.as<ExprPath>(), out);
    case Expr::Kind::Unary:
      return to_tokens(*node.as<ExprUnary>(), out);
  }
}

}  // namespace syntax
