// Tokens sent through the core and back unchanged must mean what they meant:
// literals, raw identifiers, lifetimes, joined punctuation, nested groups,
// spans (seen through hygiene) and `$crate`.
use vorna_derive::__vorna_bridge_echo as echo;

echo! {
    /// Doc comments arrive as attributes holding a raw string literal.
    pub fn r#match<'a>(r#type: &'a str, _other: &'a str) -> &'a str {
        r#type
    }
}

#[test]
fn literals_keep_their_values() {
    echo! {
        let all = (
            "tab\t \"quoted\" \u{1F600}", r##"raw "# here"##, b'\x7f', b"by\0tes",
            br#"raw"bytes"#, c"c string", 'x', '\'', 1_000u32, 0xFF_u8, 0o17,
            0b1010i64, 1e3f64, 2.5, -7i8,
        );
    }
    assert_eq!(all.0, "tab\t \"quoted\" \u{1F600}");
    assert_eq!(all.1, "raw \"# here");
    assert_eq!(all.2, 0x7f);
    assert_eq!(all.3, b"by\0tes");
    assert_eq!(all.4, b"raw\"bytes");
    assert_eq!(all.5.to_bytes(), b"c string");
    assert_eq!((all.6, all.7), ('x', '\''));
    assert_eq!((all.8, all.9, all.10, all.11), (1000u32, 255u8, 15, 10i64));
    assert_eq!((all.12, all.13, all.14), (1000f64, 2.5, -7i8));
}

#[test]
fn identifiers_lifetimes_and_doc_comments() {
    assert_eq!(r#match("a", "b"), "a");
    let text = echo!(stringify!(
        /// doc
        r#type 'a
    ));
    assert!(text.contains("r#type"), "{text}");
    assert!(text.contains("'a"), "{text}");
    assert!(text.contains("doc"), "{text}");
}

#[test]
fn joined_punctuation_stays_joined() {
    assert_eq!(echo!(1 << 3 >> 1), 4);
    let mut n = 1;
    echo!(n += 2; n <<= 1;);
    assert_eq!(n, 6);
    assert!(echo!(true && !false || 1 != 2));
    let printed = echo!(stringify!(a::b => c ..= d -> e));
    for op in ["::", "=>", "..=", "->"] {
        assert!(printed.contains(op), "{op} in {printed}");
    }
}

#[test]
fn nested_groups() {
    let v = echo!({
        let inner = [[1, 2], [3, (4)]];
        vec![(inner[1][1], { inner[0][0] })]
    });
    assert_eq!(v, vec![(4, 1)]);
}

// The macro's `x` and the caller's `x` differ only by the spans of their
// tokens, so a token put back at the wrong span changes the sum.
macro_rules! add_local_x {
    ($e:expr) => {{
        let x = 10;
        echo!(x + $e)
    }};
}

#[test]
fn spans_are_kept() {
    let x = 1;
    assert_eq!(add_local_x!(x), 11);
}

pub fn answer() -> u32 {
    42
}

macro_rules! through_crate {
    ($t:ty) => {
        echo!(<$t>::from($crate::answer()))
    };
}

#[test]
fn dollar_crate_and_fragments() {
    assert_eq!(through_crate!(u64), 42u64);
}

// The same tokens again with every span set to the call site: they come back
// through the text runs, lexed by the compiler from the core's source text.
use vorna_derive::__vorna_bridge_echo_call_site as echo_text;

echo_text! {
    pub fn longest<'a, 'b: 'a>(r#type: &'a str, _other: &'b str) -> &'a str {
        r#type
    }
}

#[test]
fn text_runs_keep_literals_lifetimes_and_operators() {
    echo_text! {
        let all = (
            "tab\t \"quoted\" \u{1F600}", r##"raw "# here"##, b'\x7f', b"by\0tes",
            br#"raw"bytes"#, c"c string", 'x', '\'', 1_000u32, 0xFF_u8, 0o17,
            0b1010i64, 1e3f64, 2.5, -7i8, 1.,
        );
    }
    assert_eq!(all.0, "tab\t \"quoted\" \u{1F600}");
    assert_eq!(all.1, "raw \"# here");
    assert_eq!((all.2, all.3, all.4), (0x7f, b"by\0tes", b"raw\"bytes"));
    assert_eq!(all.5.to_bytes(), b"c string");
    assert_eq!((all.6, all.7), ('x', '\''));
    assert_eq!((all.8, all.9, all.10, all.11), (1000u32, 255u8, 15, 10i64));
    assert_eq!((all.12, all.13, all.14, all.15), (1000f64, 2.5, -7i8, 1.0));
    assert_eq!(longest("a", "b"), "a");
    assert_eq!(echo_text!(1 << 3 >> 1), 4);
    let mut n = 1;
    echo_text!(n += 2; n <<= 1; n -= -1;);
    assert_eq!(n, 7);
    assert!(echo_text!(true && !false || 1 != 2 && (..=3).contains(&3)));
    assert_eq!(echo_text!({ [[1, 2], [3, 4]][1][0] }), 3);
    assert_eq!(echo_text!(through_text!(u64)), 42u64);
}

macro_rules! through_text {
    ($t:ty) => {
        echo_text!(<$t>::from($crate::answer()))
    };
}
use through_text;

// Printed, tokens look the same whichever way they crossed: the text gave
// every token back its spacing.
#[test]
fn text_runs_keep_spacing() {
    assert_eq!(
        echo!(stringify!(a::b => c ..= d -> e; &'a x, #[attr] f(1, -2) != y <<= 'static . 0 + 1.)),
        echo_text!(
            stringify!(a::b => c ..= d -> e; &'a x, #[attr] f(1, -2) != y <<= 'static . 0 + 1.)
        ),
    );
    assert_eq!(
        echo!(stringify!(x= -1; y=!z; #![inner] a/ /b a+/b <'_> $x :: < > ::< Vec<Vec<u8>>>)),
        echo_text!(stringify!(x= -1; y=!z; #![inner] a/ /b a+/b <'_> $x :: < > ::< Vec<Vec<u8>>>)),
    );
}
