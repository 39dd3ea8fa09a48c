#!/usr/bin/env bash
# One check of the vorna-expand driver: run_test.sh TOOL SOURCE_DIR CHECK.
# Each check runs the tool on fixtures and compares its output and exit
# status with the expected ones; the test fails on the first difference.
set -uo pipefail

tool="$1"
source_dir="$2"
check="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the tool with the given arguments, keeping stdout, stderr and status.
run() {
  "$tool" "$@" >"$work/stdout" 2>"$work/stderr"
  status=$?
}

fail() {
  echo "FAIL ($check): $*" >&2
  echo "--- stdout:" >&2
  cat "$work/stdout" >&2
  echo "--- stderr:" >&2
  cat "$work/stderr" >&2
  exit 1
}

expect_status() {
  [[ "$status" == "$1" ]] || fail "exit status $status, expected $1"
}

# Standard output must be exactly the text on standard input.
expect_stdout() {
  diff -u - "$work/stdout" >&2 || fail "standard output differs"
}

# Some line of standard output must match the extended regular expression.
expect_line() {
  grep -Eq -- "$1" "$work/stdout" || fail "no line matches: $1"
}

# A struct that every derive accepts.
ok_item='#[derive(Serialize, Deserialize)]
struct Point { x: i32, y: i32 }
'

case "$check" in
  fixture)
    # Items at every depth, ok and erroneous, each at its position.
    cd "$source_dir"
    run fixture.rs
    expect_status 1
    expect_stdout <fixture.expected
    ;;

  files)
    # A lexing error and an unreadable file are reported with their
    # position or name, and the files after them are still expanded.
    cd "$work"
    printf '%s' "$ok_item" >ok.rs
    printf '/* \xc3\xa9 */ mod m {\n    struct A;\n' >unclosed.rs
    printf 'struct S { s: "\\q" }\n' >escape.rs
    printf '\xef\xbb\xbf#!/usr/bin/env run\n%s' "$ok_item" >script.rs
    mkdir dir
    run unclosed.rs escape.rs ok.rs
    expect_status 1
    expect_stdout <<'OUT'
unclosed.rs:1:15: error: this file contains an unclosed delimiter
escape.rs:1:17: error: unknown character escape: `q`
ok.rs:1:1: ok
OUT
    run missing.rs dir unclosed.rs script.rs
    expect_status 2
    expect_stdout <<'OUT'
missing.rs: error: cannot read file: No such file or directory
dir: error: cannot read file: Is a directory
unclosed.rs:1:15: error: this file contains an unclosed delimiter
script.rs:2:1: ok
OUT
    run ok.rs script.rs
    expect_status 0
    ;;

  stdin)
    cd "$work"
    printf '%s' "$ok_item" >ok.rs
    "$tool" - <ok.rs >"$work/stdout" 2>"$work/stderr"
    status=$?
    expect_status 0
    expect_stdout <<<'<stdin>:1:1: ok'
    printf 'union U { a: u8 }' | "$tool" ok.rs - >"$work/stdout" 2>"$work/stderr"
    status=$?
    expect_status 1
    expect_stdout <<'OUT'
ok.rs:1:1: ok
<stdin>:1:1: error: Vorna does not support derive for unions
OUT
    ;;

  derives)
    # With both derives each line names its derive.
    cd "$work"
    printf '%s' "$ok_item" >ok.rs
    run --derive both ok.rs
    expect_status 0
    expect_stdout <<'OUT'
ok.rs:1:1: Serialize: ok
ok.rs:1:1: Deserialize: ok
OUT
    run --derive=deserialize ok.rs
    expect_status 0
    expect_stdout <<<'ok.rs:1:1: ok'
    run --derive deserialize --print ok.rs
    expect_status 0
    expect_line "^    impl < 'de > _vorna :: Deserialize < 'de > for Point \\{$"
    ;;

  print)
    # The generated code, laid out on lines after the item's result.
    cd "$work"
    printf '%s' "$ok_item" >ok.rs
    printf '#[vorna(bogus)] struct E;\n' >bad.rs
    run --print ok.rs bad.rs
    expect_status 1
    [[ "$(head -n 1 "$work/stdout")" == "ok.rs:1:1: ok" ]] ||
      fail "the result line does not come first"
    expect_line '^    impl _vorna :: Serialize for Point \{$'
    expect_line '^const _ : \(\) = \{$'
    expect_line '^bad.rs:1:9: error: unknown vorna container attribute `bogus`$'
    expect_line '^:: core :: compile_error ! \{ "unknown vorna container attribute `bogus`" \}$'
    ;;

  stats)
    cd "$work"
    printf '%s' "$ok_item" >ok.rs
    printf 'mod m { enum E { A } }\n' >enum.rs
    run --stats --derive both ok.rs enum.rs
    expect_status 0
    expect_line '^ok.rs:1:1: stats: Serialize struct Point: 20 input tokens, [1-9][0-9]* output tokens, [0-9]+\.[0-9] us$'
    expect_line '^ok.rs:1:1: stats: Deserialize struct Point: 20 input tokens, [1-9][0-9]* output tokens, [0-9]+\.[0-9] us$'
    expect_line '^enum.rs:1:9: stats: Serialize enum E: 5 input tokens, [1-9][0-9]* output tokens, [0-9]+\.[0-9] us$'
    expect_line '^total: 2 items, 25 input tokens, [1-9][0-9]* output tokens, [0-9]+\.[0-9] us expanding, [0-9]+\.[0-9] us lexing$'
    ;;

  usage)
    cd "$work"
    printf '%s' "$ok_item" >ok.rs
    for args in "" "--derive" "--derive nope ok.rs" "--bogus ok.rs"; do
      # shellcheck disable=SC2086
      run $args
      expect_status 2
      grep -q '^usage: vorna-expand' "$work/stderr" || fail "no usage for '$args'"
      [[ ! -s "$work/stdout" ]] || fail "output for '$args'"
    done
    run --help
    expect_status 0
    expect_line '^usage: vorna-expand'
    # After `--`, a name that looks like an option is a file.
    cp ok.rs ./--print
    run -- --print
    expect_status 0
    expect_stdout <<<'--print:1:1: ok'
    ;;

  *)
    echo "unknown check: $check" >&2
    exit 2
    ;;
esac
