//! Flattened fields on the way in: the struct reads a map, hands the keys
//! that no field of its own takes to its flattened structs and maps, and,
//! under `deny_unknown_fields`, refuses what none of them took.

#![deny(warnings)]

use std::collections::{BTreeMap, HashMap};

use vorna::de::IgnoredAny;
use vorna::{Deserialize, Deserializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{map_of, seq_of, struct_of};
use vorna_test::{assert_de_tokens, assert_de_tokens_error, assert_tokens, Token};

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Inner {
    b: u8,
    c: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Flattened {
    a: u8,
    #[vorna(flatten)]
    inner: Inner,
    #[vorna(flatten)]
    extra: BTreeMap<String, u8>,
    d: u8,
}

fn flattened(extra: &[(&str, u8)]) -> Flattened {
    Flattened {
        a: 1,
        inner: Inner { b: 2, c: 3 },
        extra: extra.iter().map(|&(k, v)| (k.to_owned(), v)).collect(),
        d: 4,
    }
}

#[test]
fn flattened_structs_and_maps_share_the_entries() {
    assert_tokens(
        &flattened(&[("x", 10), ("y", 11)]),
        &map_of(&[
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::Str("c"),
            Token::U8(3),
            Token::Str("x"),
            Token::U8(10),
            Token::Str("y"),
            Token::U8(11),
            Token::Str("d"),
            Token::U8(4),
        ]),
    );
    // Any order, and from a struct's tokens too: the inner struct takes its
    // own fields, the map every other unknown key.
    assert_de_tokens(
        &flattened(&[("y", 11)]),
        &struct_of(
            "Flattened",
            5,
            &[
                Token::Str("c"),
                Token::U8(3),
                Token::Str("y"),
                Token::U8(11),
                Token::Str("d"),
                Token::U8(4),
                Token::Str("b"),
                Token::U8(2),
                Token::Str("a"),
                Token::U8(1),
            ],
        ),
    );
    assert_de_tokens(
        &flattened(&[]),
        &map_of(&[
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::Str("c"),
            Token::U8(3),
            Token::Str("d"),
            Token::U8(4),
        ]),
    );
}

#[test]
fn flattened_fields_report_their_own_errors() {
    let own = [Token::Str("a"), Token::U8(1), Token::Str("d"), Token::U8(4)];
    let cases: Vec<(Vec<Token>, &str)> = vec![
        (map_of(&own), "missing field `b`"),
        (
            map_of(&[&own[..], &[Token::Str("b"), Token::U8(2)]].concat()),
            "missing field `c`",
        ),
        (
            map_of(&[
                Token::Str("b"),
                Token::U8(2),
                Token::Str("c"),
                Token::U8(3),
                Token::Str("d"),
                Token::U8(4),
            ]),
            "missing field `a`",
        ),
        (
            map_of(&[&own[..], &own[..2]].concat()),
            "duplicate field `a`",
        ),
        // A map's value that the map cannot hold.
        (
            map_of(
                &[
                    &own[..],
                    &[
                        Token::Str("b"),
                        Token::U8(2),
                        Token::Str("c"),
                        Token::U8(3),
                        Token::Str("x"),
                        Token::Str("ten"),
                    ],
                ]
                .concat(),
            ),
            "invalid type: string \"ten\", expected u8",
        ),
        // There is no sequence form.
        (
            seq_of(&[Token::U8(1), Token::U8(2), Token::U8(3), Token::U8(4)]),
            "invalid type: sequence, expected struct Flattened",
        ),
    ];
    for (tokens, error) in &cases {
        assert_de_tokens_error::<Flattened>(tokens, error);
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct Other {
    e: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StrictTwo {
    a: u8,
    #[vorna(flatten)]
    inner: Inner,
    #[vorna(flatten)]
    other: Other,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct StrictWithMap {
    a: u8,
    #[vorna(flatten)]
    rest: HashMap<String, u8>,
}

#[test]
fn deny_unknown_fields_refuses_what_no_flattened_field_took() {
    let known = [
        Token::Str("e"),
        Token::U8(5),
        Token::Str("b"),
        Token::U8(2),
        Token::Str("a"),
        Token::U8(1),
        Token::Str("c"),
        Token::U8(3),
    ];
    let value = StrictTwo {
        a: 1,
        inner: Inner { b: 2, c: 3 },
        other: Other { e: 5 },
    };
    assert_de_tokens(&value, &map_of(&known));
    let with = |key: Token| {
        let mut entries = known.to_vec();
        entries.insert(2, key);
        entries.insert(3, Token::U8(9));
        map_of(&entries)
    };
    assert_de_tokens_error::<StrictTwo>(&with(Token::Str("z")), "unknown field `z`");
    assert_de_tokens_error::<StrictTwo>(&with(Token::Bytes(b"z")), "unknown field `z`");
    // Keys that are no text: positions are not field names here.
    assert_de_tokens_error::<StrictTwo>(&with(Token::U8(0)), "unexpected map key");
    assert_de_tokens_error::<StrictTwo>(&with(Token::Bool(false)), "unexpected map key");

    // A flattened map takes every key that is left.
    let mut rest = HashMap::new();
    rest.insert(String::from("z"), 9);
    assert_de_tokens(
        &StrictWithMap { a: 1, rest },
        &map_of(&[Token::Str("z"), Token::U8(9), Token::Str("a"), Token::U8(1)]),
    );
}

/// Counts the entries handed to it, whatever their values.
fn count_entries<'de, D: Deserializer<'de>>(deserializer: D) -> Result<usize, D::Error> {
    BTreeMap::<String, IgnoredAny>::deserialize(deserializer).map(|entries| entries.len())
}

#[derive(Deserialize, Debug, PartialEq)]
struct FlattenWith {
    a: u8,
    #[vorna(flatten, deserialize_with = "count_entries")]
    others: usize,
}

#[derive(Deserialize, Debug, PartialEq)]
struct FlattenOptional {
    a: u8,
    #[vorna(flatten)]
    inner: Option<Inner>,
}

#[derive(Deserialize, Debug, PartialEq, Default)]
struct NotRead {
    b: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct FlattenSkipped {
    a: u8,
    #[vorna(flatten, skip_deserializing)]
    inner: NotRead,
}

#[test]
fn flattened_functions_options_and_skips() {
    assert_de_tokens(
        &FlattenWith { a: 1, others: 2 },
        &map_of(&[
            Token::Str("x"),
            Token::Unit,
            Token::Str("a"),
            Token::U8(1),
            Token::Str("y"),
            Token::Seq { len: None },
            Token::SeqEnd,
        ]),
    );
    let a = [Token::Str("a"), Token::U8(1)];
    assert_de_tokens(
        &FlattenOptional {
            a: 1,
            inner: Some(Inner { b: 2, c: 3 }),
        },
        &map_of(
            &[
                &a[..],
                &[Token::Str("c"), Token::U8(3), Token::Str("b"), Token::U8(2)],
            ]
            .concat(),
        ),
    );
    assert_de_tokens(
        &FlattenOptional { a: 1, inner: None },
        &map_of(&[&a[..], &[Token::Str("b"), Token::U8(2)]].concat()),
    );
    // A skipped flattened field leaves the struct an ordinary one: a
    // sequence reads it, and its keys are unknown.
    let skipped = FlattenSkipped {
        a: 1,
        inner: NotRead::default(),
    };
    assert_de_tokens(&skipped, &struct_of("FlattenSkipped", 1, &a));
    assert_de_tokens(&skipped, &seq_of(&[Token::U8(1)]));
    assert_de_tokens_error::<FlattenSkipped>(
        &map_of(&[&a[..], &[Token::Str("b"), Token::U8(2)]].concat()),
        "unknown field `b`, expected `a`",
    );
}
