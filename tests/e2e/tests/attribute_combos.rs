//! Attributes that meet in one item: flattened fields next to strict,
//! defaulted, aliased, skipped and borrowed ones; tagged enums with field
//! renaming, catch-all variants, functions and borrowing; identifier enums
//! used as keys; converted generic types; and the exact error texts when
//! input is missing, unknown, repeated, of the wrong type or of the wrong
//! length, read from maps and from sequences.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::convert::TryFrom;
use std::marker::PhantomData;

use vorna::{Deserialize, Deserializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_e2e::tokens::{map_of, seq_of, struct_of};
use vorna_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token,
};

/// Reads a number written as text.
fn u8_from_str<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u8, D::Error> {
    let text = String::deserialize(deserializer)?;
    text.parse().map_err(vorna::de::Error::custom)
}

/// Reads an optional number written as text.
fn opt_u8_from_str<'de, D: Deserializer<'de>>(deserializer: D) -> Result<Option<u8>, D::Error> {
    let text = Option::<String>::deserialize(deserializer)?;
    match text {
        Some(text) => text.parse().map(Some).map_err(vorna::de::Error::custom),
        None => Ok(None),
    }
}

fn is_zero(n: &u8) -> bool {
    *n == 0
}

fn is_seven(n: &u8) -> bool {
    *n == 7
}

fn seven() -> u8 {
    7
}

// ---------------------------------------------------------------------------
// Flattened fields beside strict, aliased, defaulted and skipped ones.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Meta {
    #[vorna(alias = "ver")]
    version: u8,
    #[vorna(default, skip_serializing_if = "is_zero")]
    level: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct Doc {
    #[vorna(alias = "id")]
    key: u8,
    #[vorna(flatten)]
    meta: Meta,
    #[vorna(skip_deserializing)]
    cache: u8,
}

#[test]
fn flatten_with_strict_aliased_and_skipped_fields() {
    let doc = Doc {
        key: 1,
        meta: Meta {
            version: 2,
            level: 0,
        },
        cache: 0,
    };
    // The level is left out when zero; the skipped field is still written.
    assert_ser_tokens(
        &doc,
        &map_of(&[
            Token::Str("key"),
            Token::U8(1),
            Token::Str("version"),
            Token::U8(2),
            Token::Str("cache"),
            Token::U8(0),
        ]),
    );
    // Aliases of the outer and of the flattened struct, any order.
    assert_de_tokens(
        &doc,
        &map_of(&[
            Token::Str("ver"),
            Token::U8(2),
            Token::Str("id"),
            Token::U8(1),
        ]),
    );
    assert_de_tokens(
        &Doc {
            meta: Meta {
                version: 2,
                level: 4,
            },
            ..doc
        },
        &map_of(&[
            Token::Str("level"),
            Token::U8(4),
            Token::Str("key"),
            Token::U8(1),
            Token::Str("version"),
            Token::U8(2),
        ]),
    );
    let cases: &[(Vec<Token>, &str)] = &[
        // The skipped field is not read, so its name is unknown here.
        (
            map_of(&[
                Token::Str("key"),
                Token::U8(1),
                Token::Str("version"),
                Token::U8(2),
                Token::Str("cache"),
                Token::U8(5),
            ]),
            "unknown field `cache`",
        ),
        (
            map_of(&[
                Token::Str("key"),
                Token::U8(1),
                Token::Str("id"),
                Token::U8(1),
            ]),
            "duplicate field `key`",
        ),
        (
            map_of(&[Token::Str("version"), Token::U8(2)]),
            "missing field `key`",
        ),
        (
            map_of(&[Token::Str("key"), Token::U8(1)]),
            "missing field `version`",
        ),
        // With a flattened field there is no sequence form.
        (
            seq_of(&[Token::U8(1), Token::U8(2)]),
            "invalid type: sequence, expected struct Doc",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<Doc>(tokens, error);
    }
}

#[derive(Deserialize, Debug, PartialEq)]
struct Names<'a> {
    first: &'a str,
    #[vorna(borrow)]
    last: Cow<'a, str>,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Person<'a> {
    label: &'a str,
    #[vorna(flatten, borrow)]
    names: Names<'a>,
}

#[test]
fn flattened_fields_borrow_from_the_input() {
    let tokens = map_of(&[
        Token::BorrowedStr("first"),
        Token::BorrowedStr("Ann"),
        Token::BorrowedStr("label"),
        Token::BorrowedStr("x"),
        Token::BorrowedStr("last"),
        Token::BorrowedStr("Lee"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let person = Person::deserialize(&mut de).unwrap();
    assert_eq!(person.label, "x");
    assert_eq!(person.names.first, "Ann");
    assert!(matches!(person.names.last, Cow::Borrowed("Lee")));
    // Text that does not outlive the input cannot be lent.
    assert_de_tokens_error::<Person>(
        &map_of(&[
            Token::BorrowedStr("label"),
            Token::BorrowedStr("x"),
            Token::Str("first"),
            Token::String("Ann"),
            Token::Str("last"),
            Token::Str("Lee"),
        ]),
        "invalid type: string \"Ann\", expected a borrowed string",
    );
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "kind")]
enum Shape {
    Circle { r: u8 },
    Square { side: u8 },
    Dot,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Placed {
    x: u8,
    #[vorna(flatten)]
    shape: Shape,
}

#[test]
fn flattened_internally_tagged_enum() {
    let placed = Placed {
        x: 1,
        shape: Shape::Circle { r: 2 },
    };
    assert_tokens(
        &placed,
        &map_of(&[
            Token::Str("x"),
            Token::U8(1),
            Token::Str("kind"),
            Token::Str("Circle"),
            Token::Str("r"),
            Token::U8(2),
        ]),
    );
    assert_tokens(
        &Placed {
            x: 1,
            shape: Shape::Dot,
        },
        &map_of(&[
            Token::Str("x"),
            Token::U8(1),
            Token::Str("kind"),
            Token::Str("Dot"),
        ]),
    );
    // The tag may come first, and unknown entries are skipped.
    assert_de_tokens(
        &Placed {
            x: 3,
            shape: Shape::Square { side: 4 },
        },
        &map_of(&[
            Token::Str("kind"),
            Token::Str("Square"),
            Token::Str("z"),
            Token::U8(9),
            Token::Str("side"),
            Token::U8(4),
            Token::Str("x"),
            Token::U8(3),
        ]),
    );
    assert_de_tokens_error::<Placed>(
        &map_of(&[Token::Str("x"), Token::U8(1), Token::Str("r"), Token::U8(2)]),
        "missing field `kind`",
    );
    assert_de_tokens_error::<Placed>(
        &map_of(&[
            Token::Str("x"),
            Token::U8(1),
            Token::Str("kind"),
            Token::Str("Hex"),
        ]),
        "unknown variant `Hex`, expected one of `Circle`, `Square`, `Dot`",
    );
}

// ---------------------------------------------------------------------------
// Tagged enums with field renaming, catch-all variants and strict fields.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(
    tag = "type",
    rename_all = "snake_case",
    rename_all_fields = "camelCase"
)]
enum Event {
    UserJoined {
        user_name: String,
        join_time: u32,
    },
    #[vorna(rename_all = "SCREAMING_SNAKE_CASE")]
    UserLeft {
        user_name: String,
    },
    #[vorna(other)]
    Unknown,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(
    tag = "t",
    content = "c",
    rename_all_fields = "kebab-case",
    deny_unknown_fields
)]
enum Command {
    Move {
        dx_value: i8,
        dy_value: i8,
    },
    Say(String),
    #[vorna(other)]
    Unknown,
}

#[test]
fn tagged_enums_rename_their_variants_fields() {
    assert_tokens(
        &Event::UserJoined {
            user_name: "a".to_owned(),
            join_time: 5,
        },
        &struct_of(
            "Event",
            3,
            &[
                Token::Str("type"),
                Token::Str("user_joined"),
                Token::Str("userName"),
                Token::Str("a"),
                Token::Str("joinTime"),
                Token::U32(5),
            ],
        ),
    );
    assert_tokens(
        &Event::UserLeft {
            user_name: "b".to_owned(),
        },
        &struct_of(
            "Event",
            2,
            &[
                Token::Str("type"),
                Token::Str("user_left"),
                Token::Str("USER_NAME"),
                Token::Str("b"),
            ],
        ),
    );
    // Names as written are not accepted, and the tag of an unknown kind
    // falls to the catch-all variant, whatever else the map holds.
    assert_de_tokens_error::<Event>(
        &map_of(&[
            Token::Str("type"),
            Token::Str("user_joined"),
            Token::Str("user_name"),
            Token::Str("a"),
            Token::Str("joinTime"),
            Token::U32(5),
        ]),
        "missing field `userName`",
    );
    assert_de_tokens(
        &Event::Unknown,
        &map_of(&[
            Token::Str("userName"),
            Token::Str("a"),
            Token::Str("type"),
            Token::Str("UserJoined"),
        ]),
    );
    // A sequence: the tag first, then the fields in order.
    assert_de_tokens(
        &Event::UserJoined {
            user_name: "c".to_owned(),
            join_time: 1,
        },
        &seq_of(&[Token::Str("user_joined"), Token::Str("c"), Token::U32(1)]),
    );
    assert_de_tokens_error::<Event>(
        &seq_of(&[Token::Str("user_joined"), Token::Str("c")]),
        "invalid length 1, expected struct variant Event::UserJoined with 2 elements",
    );

    assert_tokens(
        &Command::Move {
            dx_value: 1,
            dy_value: -1,
        },
        &[
            Token::Struct {
                name: "Command",
                len: 2,
            },
            Token::Str("t"),
            Token::UnitVariant {
                name: "Command",
                variant: "Move",
            },
            Token::Str("c"),
            Token::Struct {
                name: "Move",
                len: 2,
            },
            Token::Str("dx-value"),
            Token::I8(1),
            Token::Str("dy-value"),
            Token::I8(-1),
            Token::StructEnd,
            Token::StructEnd,
        ],
    );
    // Content first, then an unknown kind: the catch-all variant is a unit
    // variant, so the buffered content must be a unit.
    assert_de_tokens(
        &Command::Unknown,
        &map_of(&[
            Token::Str("c"),
            Token::Unit,
            Token::Str("t"),
            Token::Str("Jump"),
        ]),
    );
    assert_de_tokens(
        &Command::Unknown,
        &map_of(&[Token::Str("t"), Token::Str("Jump")]),
    );
    let cases: &[(Vec<Token>, &str)] = &[
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Say"),
                Token::Str("x"),
                Token::Str("hi"),
            ]),
            "invalid value: string \"x\", expected \"t\" or \"c\"",
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("Say")]),
            "missing field `c`",
        ),
        (
            map_of(&[Token::Str("t"), Token::Str("Move")]),
            "missing field `c`",
        ),
        (
            map_of(&[
                Token::Str("t"),
                Token::Str("Move"),
                Token::Str("c"),
                Token::Map { len: None },
                Token::Str("dx_value"),
                Token::I8(1),
                Token::MapEnd,
            ]),
            // The container's strictness reaches the variant's fields.
            "unknown field `dx_value`, expected `dx-value` or `dy-value`",
        ),
        (
            map_of(&[
                Token::Str("c"),
                Token::U8(3),
                Token::Str("t"),
                Token::Str("Jump"),
            ]),
            "invalid type: integer `3`, expected unit variant Command::Unknown",
        ),
        (
            seq_of(&[Token::Str("Say")]),
            "invalid length 1, expected adjacently tagged enum Command",
        ),
        (
            vec![Token::Bool(true)],
            "invalid type: boolean `true`, expected adjacently tagged enum Command",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<Command>(tokens, error);
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", deny_unknown_fields)]
enum Strict {
    Data {
        id: u8,
        #[vorna(default)]
        n: u8,
    },
    Loose {
        id: u8,
        #[vorna(flatten)]
        extra: BTreeMap<String, u8>,
    },
    Wrapped(Meta),
}

#[test]
fn internally_tagged_struct_variants_under_deny_unknown_fields() {
    assert_de_tokens(
        &Strict::Data { id: 1, n: 0 },
        &map_of(&[
            Token::Str("id"),
            Token::U8(1),
            Token::Str("t"),
            Token::Str("Data"),
        ]),
    );
    assert_de_tokens_error::<Strict>(
        &map_of(&[
            Token::Str("t"),
            Token::Str("Data"),
            Token::Str("id"),
            Token::U8(1),
            Token::Str("z"),
            Token::U8(1),
        ]),
        "unknown field `z`, expected `id` or `n`",
    );
    // A flattened field takes the other entries; the tag is not among them.
    let mut extra = BTreeMap::new();
    extra.insert("z".to_owned(), 1);
    assert_de_tokens(
        &Strict::Loose { id: 1, extra },
        &map_of(&[
            Token::Str("t"),
            Token::Str("Loose"),
            Token::Str("id"),
            Token::U8(1),
            Token::Str("z"),
            Token::U8(1),
        ]),
    );
    // The newtype's own struct does not deny unknown fields.
    assert_de_tokens(
        &Strict::Wrapped(Meta {
            version: 1,
            level: 0,
        }),
        &map_of(&[
            Token::Str("t"),
            Token::Str("Wrapped"),
            Token::Str("ver"),
            Token::U8(1),
            Token::Str("z"),
            Token::U8(1),
        ]),
    );
    // From a sequence: the tag, then the fields; a variant with a flattened
    // field has no sequence form.
    assert_de_tokens(
        &Strict::Data { id: 1, n: 0 },
        &seq_of(&[Token::Str("Data"), Token::U8(1)]),
    );
    assert_de_tokens_error::<Strict>(
        &seq_of(&[Token::Str("Loose"), Token::U8(1)]),
        "invalid type: sequence, expected struct variant Strict::Loose",
    );
    assert_de_tokens_error::<Strict>(
        &seq_of(&[Token::Str("Data")]),
        "invalid length 0, expected struct variant Strict::Data with 2 elements",
    );
    assert_de_tokens_error::<Strict>(
        &vec![Token::Bool(true)],
        "invalid type: boolean `true`, expected internally tagged enum Strict",
    );
    assert_de_tokens_error::<Strict>(
        &map_of(&[Token::Str("t"), Token::Str("None")]),
        "unknown variant `None`, expected one of `Data`, `Loose`, `Wrapped`",
    );
}

// ---------------------------------------------------------------------------
// Functions and borrowing on the variants of tagged enums.

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c")]
enum Adjacent<'a> {
    Num(#[vorna(deserialize_with = "u8_from_str")] u8),
    Maybe(#[vorna(deserialize_with = "opt_u8_from_str")] Option<u8>),
    #[vorna(borrow)]
    Text(Cow<'a, str>),
    #[vorna(deserialize_with = "u8_from_str")]
    Whole(u8),
    Plain(&'a str),
}

#[test]
fn adjacently_tagged_newtype_variants_with_functions_and_borrows() {
    assert_de_tokens(
        &Adjacent::Num(5),
        &map_of(&[
            Token::Str("c"),
            Token::Str("5"),
            Token::Str("t"),
            Token::Str("Num"),
        ]),
    );
    assert_de_tokens(
        &Adjacent::Whole(6),
        &map_of(&[
            Token::Str("t"),
            Token::Str("Whole"),
            Token::Str("c"),
            Token::Str("6"),
        ]),
    );
    // Without content, a newtype variant reads its field as missing: an
    // option becomes none, anything else is a missing content field.
    assert_de_tokens_error::<Adjacent>(
        &map_of(&[Token::Str("t"), Token::Str("Num")]),
        "missing field `c`",
    );
    assert_de_tokens_error::<Adjacent>(
        &map_of(&[Token::Str("t"), Token::Str("Whole")]),
        "missing field `c`",
    );
    let tokens = map_of(&[
        Token::Str("t"),
        Token::Str("Text"),
        Token::Str("c"),
        Token::BorrowedStr("lent"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let text = Adjacent::deserialize(&mut de).unwrap();
    assert!(matches!(text, Adjacent::Text(Cow::Borrowed("lent"))));
    // Content before the tag is buffered and still lends its text.
    let tokens = map_of(&[
        Token::Str("c"),
        Token::BorrowedStr("lent"),
        Token::Str("t"),
        Token::Str("Plain"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    assert_eq!(
        Adjacent::deserialize(&mut de).unwrap(),
        Adjacent::Plain("lent")
    );
    assert_de_tokens_error::<Adjacent>(
        &map_of(&[
            Token::Str("t"),
            Token::Str("Num"),
            Token::Str("c"),
            Token::Str("x"),
        ]),
        "invalid digit found in string",
    );
}

#[derive(Deserialize, Debug, PartialEq)]
struct Borrowing<'a> {
    name: &'a str,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum Internal<'a> {
    #[vorna(borrow)]
    Named(Borrowing<'a>),
    #[vorna(deserialize_with = "pair_from_map")]
    Pair { a: u8, b: u8 },
    Inline {
        #[vorna(borrow)]
        text: Cow<'a, str>,
        #[vorna(deserialize_with = "u8_from_str", default)]
        n: u8,
    },
}

/// Reads a pair from a map with the entries `a` and `b`.
fn pair_from_map<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(u8, u8), D::Error> {
    #[derive(Deserialize)]
    struct Pair {
        a: u8,
        b: u8,
    }
    let pair = Pair::deserialize(deserializer)?;
    Ok((pair.a, pair.b))
}

#[test]
fn internally_tagged_variants_with_functions_and_borrows() {
    let tokens = map_of(&[
        Token::Str("t"),
        Token::Str("Named"),
        Token::Str("name"),
        Token::BorrowedStr("lent"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    assert_eq!(
        Internal::deserialize(&mut de).unwrap(),
        Internal::Named(Borrowing { name: "lent" })
    );
    let tokens = map_of(&[
        Token::Str("text"),
        Token::BorrowedStr("lent"),
        Token::Str("t"),
        Token::Str("Inline"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    match Internal::deserialize(&mut de).unwrap() {
        Internal::Inline { text, n } => {
            assert!(matches!(text, Cow::Borrowed("lent")));
            assert_eq!(n, 0);
        }
        other => panic!("unexpected {:?}", other),
    }
    assert_de_tokens(
        &Internal::Inline {
            text: Cow::Owned("x".to_owned()),
            n: 4,
        },
        &map_of(&[
            Token::Str("t"),
            Token::Str("Inline"),
            Token::Str("n"),
            Token::Str("4"),
            Token::Str("text"),
            Token::String("x"),
        ]),
    );
    assert_de_tokens(
        &Internal::Pair { a: 1, b: 2 },
        &map_of(&[
            Token::Str("b"),
            Token::U8(2),
            Token::Str("t"),
            Token::Str("Pair"),
            Token::Str("a"),
            Token::U8(1),
        ]),
    );
    assert_de_tokens_error::<Internal>(
        &map_of(&[
            Token::Str("t"),
            Token::Str("Pair"),
            Token::Str("a"),
            Token::U8(1),
        ]),
        "missing field `b`",
    );
    assert_de_tokens_error::<Internal>(
        &map_of(&[Token::Str("t"), Token::Str("Inline")]),
        "missing field `text`",
    );
}

// ---------------------------------------------------------------------------
// Identifier enums as keys: names, aliases, bytes, positions, catch-alls.

#[derive(Deserialize, Debug, PartialEq, Eq, PartialOrd, Ord)]
#[vorna(field_identifier, rename_all = "lowercase")]
enum Key {
    #[vorna(alias = "identifier")]
    Id,
    Name,
    #[vorna(other)]
    Other,
}

#[derive(Deserialize, Debug, PartialEq, Eq, PartialOrd, Ord)]
#[vorna(variant_identifier, expecting = "a colour")]
enum Colour {
    #[vorna(rename = "r", alias = "red")]
    Red,
    Green,
}

#[derive(Deserialize, Debug, PartialEq, Eq, PartialOrd, Ord)]
#[vorna(field_identifier)]
enum Open<T> {
    Known,
    Unknown(T),
}

#[test]
fn identifier_enums_as_map_keys() {
    let mut map = BTreeMap::new();
    map.insert(Key::Id, 1u8);
    map.insert(Key::Name, 2);
    map.insert(Key::Other, 3);
    // Names, aliases, bytes and positions; an unknown name, a position past
    // the named variants and the catch-all's own name all give the
    // catch-all.
    for key in [
        Token::Str("id"),
        Token::Str("identifier"),
        Token::Bytes(b"id"),
        Token::U64(0),
    ] {
        for other in [
            Token::Str("zzz"),
            Token::Str("other"),
            Token::U64(2),
            Token::U64(99),
            Token::Bytes(b"\xff"),
        ] {
            assert_de_tokens(
                &map,
                &map_of(&[
                    key,
                    Token::U8(1),
                    Token::U64(1),
                    Token::U8(2),
                    other,
                    Token::U8(3),
                ]),
            );
        }
    }
    assert_de_tokens_error::<BTreeMap<Key, u8>>(
        &map_of(&[Token::Bool(true), Token::U8(1)]),
        "invalid type: boolean `true`, expected field identifier",
    );

    let mut colours = BTreeMap::new();
    colours.insert(Colour::Red, 1u8);
    colours.insert(Colour::Green, 2);
    assert_de_tokens(
        &colours,
        &map_of(&[
            Token::Str("red"),
            Token::U8(1),
            Token::BorrowedBytes(b"Green"),
            Token::U8(2),
        ]),
    );
    let cases: &[(Vec<Token>, &str)] = &[
        (
            map_of(&[Token::Str("Red"), Token::U8(1)]),
            "unknown variant `Red`, expected one of `r`, `red`, `Green`",
        ),
        (
            map_of(&[Token::Bytes(b"bl\xffue"), Token::U8(1)]),
            "unknown variant `bl\u{fffd}ue`, expected one of `r`, `red`, `Green`",
        ),
        (
            map_of(&[Token::U64(2), Token::U8(1)]),
            "invalid value: integer `2`, expected variant index 0 <= i < 2",
        ),
        (
            map_of(&[Token::Bool(false), Token::U8(1)]),
            "invalid type: boolean `false`, expected a colour",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<BTreeMap<Colour, u8>>(tokens, error);
    }

    // A generic catch-all reads what no variant takes as its own type.
    let mut open = BTreeMap::new();
    open.insert(Open::Known, 1u8);
    open.insert(Open::Unknown(7u64), 2);
    assert_de_tokens(
        &open,
        &map_of(&[Token::U64(0), Token::U8(1), Token::U64(7), Token::U8(2)]),
    );
    let mut open = BTreeMap::new();
    open.insert(Open::Known, 1u8);
    open.insert(Open::Unknown("known".to_owned()), 2);
    open.insert(Open::Unknown("x".to_owned()), 3);
    assert_de_tokens(
        &open,
        &map_of(&[
            Token::Str("Known"),
            Token::U8(1),
            Token::Str("known"),
            Token::U8(2),
            Token::Bytes(b"x"),
            Token::U8(3),
        ]),
    );
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct Indexed {
    a: u8,
    #[vorna(skip_deserializing)]
    b: u8,
    c: u8,
}

#[test]
fn field_positions_count_only_the_fields_read() {
    assert_de_tokens(
        &Indexed { a: 1, b: 0, c: 2 },
        &map_of(&[Token::U64(1), Token::U8(2), Token::U64(0), Token::U8(1)]),
    );
    let cases: &[(Vec<Token>, &str)] = &[
        (
            map_of(&[Token::U64(2), Token::U8(2)]),
            "invalid value: integer `2`, expected field index 0 <= i < 2",
        ),
        (
            map_of(&[Token::Str("b"), Token::U8(2)]),
            "unknown field `b`, expected `a` or `c`",
        ),
        (
            map_of(&[Token::Bytes(b"b"), Token::U8(2)]),
            "unknown field `b`, expected `a` or `c`",
        ),
        (
            map_of(&[Token::U64(0), Token::U8(1), Token::Str("a"), Token::U8(1)]),
            "duplicate field `a`",
        ),
        (
            seq_of(&[Token::U8(1)]),
            "invalid length 1, expected struct Indexed with 2 elements",
        ),
        (
            vec![Token::Str("x")],
            "invalid type: string \"x\", expected struct Indexed",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<Indexed>(tokens, error);
    }
}

// ---------------------------------------------------------------------------
// Container and field defaults, with skip predicates on the way out.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct Settings {
    #[vorna(skip_serializing_if = "is_zero")]
    level: u8,
    #[vorna(default = "seven", skip_serializing_if = "is_seven")]
    depth: u8,
    name: String,
}

impl Default for Settings {
    fn default() -> Self {
        Settings {
            level: 3,
            depth: 1,
            name: "std".to_owned(),
        }
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct Triple(u8, #[vorna(default = "seven")] u8, u8);

impl Default for Triple {
    fn default() -> Self {
        Triple(10, 20, 30)
    }
}

#[test]
fn container_and_field_defaults_with_skip_predicates() {
    // What is left out comes back from the field's own default when it has
    // one and from the container's otherwise.
    let written = Settings {
        level: 0,
        depth: 7,
        name: "x".to_owned(),
    };
    assert_ser_tokens(
        &written,
        &[
            Token::Struct {
                name: "Settings",
                len: 1,
            },
            Token::Str("name"),
            Token::Str("x"),
            Token::StructEnd,
        ],
    );
    let json = vorna_json::to_string(&written).unwrap();
    assert_eq!(json, r#"{"name":"x"}"#);
    assert_eq!(
        vorna_json::from_str::<Settings>(&json).unwrap(),
        Settings {
            level: 3,
            depth: 7,
            name: "x".to_owned(),
        }
    );
    let kept = Settings {
        level: 2,
        depth: 1,
        name: "y".to_owned(),
    };
    assert_eq!(
        vorna_json::from_str::<Settings>(&vorna_json::to_string(&kept).unwrap()).unwrap(),
        kept
    );
    // From sequences of any length up to the fields.
    assert_de_tokens(
        &Settings {
            level: 3,
            depth: 7,
            name: "std".to_owned(),
        },
        &seq_of(&[]),
    );
    assert_de_tokens(
        &Settings {
            level: 5,
            depth: 7,
            name: "std".to_owned(),
        },
        &seq_of(&[Token::U8(5)]),
    );
    assert_de_tokens(&Triple(1, 7, 30), &seq_of(&[Token::U8(1)]));
    assert_de_tokens(&Triple(10, 7, 30), &seq_of(&[]));
    assert_de_tokens(
        &Triple(1, 2, 3),
        &[
            Token::TupleStruct {
                name: "Triple",
                len: 3,
            },
            Token::U8(1),
            Token::U8(2),
            Token::U8(3),
            Token::TupleStructEnd,
        ],
    );
}

// ---------------------------------------------------------------------------
// Transparent and converted generic types.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct Labelled<'a, T, U> {
    #[vorna(skip)]
    marker: PhantomData<&'a U>,
    value: T,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(try_from = "Vec<T>")]
struct NonEmpty<T>(Vec<T>);

impl<T> TryFrom<Vec<T>> for NonEmpty<T> {
    type Error = &'static str;

    fn try_from(items: Vec<T>) -> Result<Self, &'static str> {
        if items.is_empty() {
            Err("no items")
        } else {
            Ok(NonEmpty(items))
        }
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Clone)]
#[vorna(from = "(T, T)", into = "(T, T)")]
struct Span<T: Clone> {
    start: T,
    end: T,
}

impl<T: Clone> From<(T, T)> for Span<T> {
    fn from((start, end): (T, T)) -> Self {
        Span { start, end }
    }
}

impl<T: Clone> From<Span<T>> for (T, T) {
    fn from(span: Span<T>) -> Self {
        (span.start, span.end)
    }
}

#[test]
fn transparent_and_converted_generic_types() {
    let value: Labelled<&str, u8> = Labelled {
        marker: PhantomData,
        value: "v",
    };
    assert_ser_tokens(&value, &[Token::Str("v")]);
    let tokens = [Token::BorrowedStr("v")];
    let mut de = vorna_test::Deserializer::new(&tokens);
    assert_eq!(Labelled::<&str, u8>::deserialize(&mut de).unwrap(), value);
    let owned: Labelled<Cow<str>, ()> = Labelled {
        marker: PhantomData,
        value: Cow::Owned("o".to_owned()),
    };
    assert_tokens(&owned, &[Token::Str("o")]);

    assert_de_tokens(
        &NonEmpty(vec![1u8, 2]),
        &seq_of(&[Token::U8(1), Token::U8(2)]),
    );
    assert_de_tokens_error::<NonEmpty<u8>>(&seq_of(&[]), "no items");
    assert_de_tokens_error::<NonEmpty<u8>>(
        &seq_of(&[Token::Str("x")]),
        "invalid type: string \"x\", expected u8",
    );

    assert_tokens(
        &Span { start: 1u8, end: 2 },
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
        ],
    );
    assert_eq!(
        vorna_json::from_str::<Span<String>>(r#"["a","b"]"#).unwrap(),
        Span {
            start: "a".to_owned(),
            end: "b".to_owned(),
        }
    );
}

// ---------------------------------------------------------------------------
// Expected-input texts of sequences and of the wrong kind of input.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "renamed")]
enum Shapes {
    #[vorna(rename = "tv")]
    Tuple(u8, #[vorna(skip_deserializing)] u8, u8),
    #[vorna(rename = "sv")]
    Struct {
        a: u8,
        #[vorna(default)]
        b: u8,
        c: u8,
    },
    One {
        #[vorna(skip_deserializing)]
        a: u8,
        b: u8,
    },
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(rename = "other")]
struct Renamed(u8, u8);

#[test]
fn expected_input_texts_name_the_types_as_written() {
    let enum_of = |variant: &'static str, content: &[Token]| {
        let mut tokens = vec![Token::Enum { name: "renamed" }, Token::Str(variant)];
        tokens.extend_from_slice(content);
        tokens
    };
    assert_de_tokens(
        &Shapes::Tuple(1, 0, 3),
        &enum_of("tv", &seq_of(&[Token::U8(1), Token::U8(3)])),
    );
    assert_de_tokens(
        &Shapes::Struct { a: 1, b: 2, c: 3 },
        &enum_of("sv", &seq_of(&[Token::U8(1), Token::U8(2), Token::U8(3)])),
    );
    let cases: &[(Vec<Token>, &str)] = &[
        (
            enum_of("tv", &seq_of(&[Token::U8(1)])),
            "invalid length 1, expected tuple variant Shapes::Tuple with 2 elements",
        ),
        // A field default does not fill a missing element of a sequence
        // in front of a field that has none.
        (
            enum_of("sv", &seq_of(&[Token::U8(1)])),
            "invalid length 2, expected struct variant Shapes::Struct with 3 elements",
        ),
        (
            enum_of("One", &seq_of(&[])),
            "invalid length 0, expected struct variant Shapes::One with 1 element",
        ),
        (
            enum_of("Struct", &[Token::Unit]),
            "unknown variant `Struct`, expected one of `tv`, `sv`, `One`",
        ),
        (
            enum_of(
                "sv",
                &map_of(&[Token::Str("a"), Token::U8(1), Token::Str("b"), Token::U8(2)]),
            ),
            "missing field `c`",
        ),
        (
            enum_of(
                "One",
                &map_of(&[Token::Str("b"), Token::U8(1), Token::Str("b"), Token::U8(2)]),
            ),
            "duplicate field `b`",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<Shapes>(tokens, error);
    }
    let cases: &[(Vec<Token>, &str)] = &[
        (
            seq_of(&[Token::U8(1)]),
            "invalid length 1, expected tuple struct Renamed with 2 elements",
        ),
        (
            vec![Token::Str("x")],
            "invalid type: string \"x\", expected tuple struct Renamed",
        ),
        (
            map_of(&[]),
            "invalid type: map, expected tuple struct Renamed",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<Renamed>(tokens, error);
    }
}

// ---------------------------------------------------------------------------
// Generic types with lifetimes across representations.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(
    tag = "kind",
    content = "data",
    bound(deserialize = "T: Deserialize<'de>")
)]
enum Tree<'a, T> {
    Leaf(T),
    Node {
        #[vorna(borrow)]
        name: Cow<'a, str>,
        children: Vec<Tree<'a, T>>,
    },
    #[vorna(untagged)]
    Bare(T),
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Entry<'a, T> {
    #[vorna(borrow)]
    key: Cow<'a, str>,
    #[vorna(flatten)]
    rest: T,
}

#[test]
fn generic_types_with_lifetimes() {
    let tree: Tree<u8> = Tree::Node {
        name: Cow::Borrowed("root"),
        children: vec![Tree::Leaf(1)],
    };
    let json = vorna_json::to_string(&tree).unwrap();
    assert_eq!(
        json,
        r#"{"kind":"Node","data":{"name":"root","children":[{"kind":"Leaf","data":1}]}}"#
    );
    assert_eq!(vorna_json::from_str::<Tree<u8>>(&json).unwrap(), tree);
    assert_eq!(
        vorna_json::from_str::<Tree<u8>>("5").unwrap(),
        Tree::Bare(5)
    );
    assert_eq!(
        vorna_json::from_str::<Tree<u8>>(r#"{"kind":"Leaf"}"#)
            .unwrap_err()
            .to_string(),
        "data did not match any variant of untagged enum Tree at line 1 column 15"
    );

    let entry = Entry {
        key: Cow::Borrowed("k"),
        rest: Meta {
            version: 1,
            level: 2,
        },
    };
    assert_tokens(
        &entry,
        &map_of(&[
            Token::Str("key"),
            Token::Str("k"),
            Token::Str("version"),
            Token::U8(1),
            Token::Str("level"),
            Token::U8(2),
        ]),
    );
    let tokens = map_of(&[
        Token::Str("version"),
        Token::U8(1),
        Token::Str("key"),
        Token::BorrowedStr("k"),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let read = Entry::<Meta>::deserialize(&mut de).unwrap();
    assert!(matches!(read.key, Cow::Borrowed("k")));
    assert_eq!(
        read.rest,
        Meta {
            version: 1,
            level: 0
        }
    );
}

// ---------------------------------------------------------------------------
// Flattened fields inside variants, with container defaults and skips.

#[derive(Serialize, Deserialize, Debug, PartialEq)]
enum Outer<'a, T> {
    V {
        #[vorna(borrow)]
        name: Cow<'a, str>,
        #[vorna(flatten)]
        extra: T,
    },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(tag = "t")]
enum Quiet {
    Hidden {
        #[vorna(skip_serializing, default)]
        a: u8,
        #[vorna(skip_serializing, default = "seven")]
        b: u8,
    },
    Mixed {
        #[vorna(flatten, skip_serializing_if = "Option::is_none")]
        meta: Option<Meta>,
        x: u8,
    },
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct Defaulted {
    a: u8,
    #[vorna(flatten)]
    meta: Meta,
}

impl Default for Defaulted {
    fn default() -> Self {
        Defaulted {
            a: 9,
            meta: Meta {
                version: 9,
                level: 9,
            },
        }
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields, expecting = "a tidy thing")]
struct Tidy {
    a: u8,
    #[vorna(flatten, skip_deserializing)]
    meta: Option<Meta>,
}

#[test]
fn flattened_fields_in_variants_and_beside_defaults() {
    let value: Outer<Meta> = Outer::V {
        name: Cow::Borrowed("n"),
        extra: Meta {
            version: 1,
            level: 0,
        },
    };
    let tokens = [
        Token::NewtypeVariant {
            name: "Outer",
            variant: "V",
        },
        Token::Map { len: None },
        Token::Str("name"),
        Token::BorrowedStr("n"),
        Token::Str("version"),
        Token::U8(1),
        Token::MapEnd,
    ];
    assert_ser_tokens(
        &value,
        &[
            Token::NewtypeVariant {
                name: "Outer",
                variant: "V",
            },
            Token::Map { len: None },
            Token::Str("name"),
            Token::Str("n"),
            Token::Str("version"),
            Token::U8(1),
            Token::MapEnd,
        ],
    );
    let mut de = vorna_test::Deserializer::new(&tokens);
    match Outer::<Meta>::deserialize(&mut de).unwrap() {
        Outer::V { name, extra } => {
            assert!(matches!(name, Cow::Borrowed("n")));
            assert_eq!(extra.version, 1);
        }
    }
    assert_de_tokens_error::<Outer<Meta>>(
        &[
            Token::Enum { name: "Outer" },
            Token::Str("V"),
            Token::Map { len: None },
            Token::Str("version"),
            Token::U8(1),
            Token::MapEnd,
        ],
        "missing field `name`",
    );

    // Every field skipped: the tag alone, and the defaults on the way in.
    assert_tokens(
        &Quiet::Hidden { a: 0, b: 7 },
        &[
            Token::Struct {
                name: "Quiet",
                len: 1,
            },
            Token::Str("t"),
            Token::Str("Hidden"),
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Quiet::Mixed { meta: None, x: 1 },
        &map_of(&[
            Token::Str("t"),
            Token::Str("Mixed"),
            Token::Str("x"),
            Token::U8(1),
        ]),
    );
    assert_de_tokens(
        &Quiet::Mixed {
            meta: Some(Meta {
                version: 2,
                level: 0,
            }),
            x: 1,
        },
        &map_of(&[
            Token::Bytes(b"t"),
            Token::Bytes(b"Mixed"),
            Token::Str("x"),
            Token::U8(1),
            Token::Str("ver"),
            Token::U8(2),
        ]),
    );

    // The container default fills the struct's own fields, not a
    // flattened one.
    assert_de_tokens(
        &Defaulted {
            a: 9,
            meta: Meta {
                version: 1,
                level: 0,
            },
        },
        &map_of(&[Token::Str("version"), Token::U8(1)]),
    );
    assert_de_tokens_error::<Defaulted>(&map_of(&[]), "missing field `version`");

    // A flattened field that is never read: strict, and read from
    // sequences again.
    assert_de_tokens(&Tidy { a: 1, meta: None }, &seq_of(&[Token::U8(1)]));
    let cases: &[(Vec<Token>, &str)] = &[
        (
            map_of(&[
                Token::Str("a"),
                Token::U8(1),
                Token::Str("version"),
                Token::U8(1),
            ]),
            "unknown field `version`, expected `a`",
        ),
        (seq_of(&[]), "invalid length 0, expected a tidy thing"),
        (
            vec![Token::Str("x")],
            "invalid type: string \"x\", expected a tidy thing",
        ),
        (map_of(&[]), "missing field `a`"),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<Tidy>(tokens, error);
    }
}

/// Reads a unit from a missing value.
fn unit_from_none<'de, D: Deserializer<'de>>(deserializer: D) -> Result<(), D::Error> {
    Option::<u8>::deserialize(deserializer).and_then(|value| match value {
        None => Ok(()),
        Some(_) => Err(vorna::de::Error::custom("not none")),
    })
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(tag = "t", content = "c", deny_unknown_fields)]
enum Layered<'a> {
    #[vorna(rename = "n")]
    Num(u8),
    #[vorna(untagged, deserialize_with = "unit_from_none")]
    Nothing,
    #[vorna(untagged)]
    Loose {
        a: u8,
        #[vorna(flatten, borrow)]
        rest: BTreeMap<&'a str, u8>,
    },
}

#[test]
fn untagged_variants_after_a_strict_adjacently_tagged_part() {
    assert_de_tokens(
        &Layered::Num(1),
        &map_of(&[
            Token::Str("t"),
            Token::Str("n"),
            Token::Str("c"),
            Token::U8(1),
        ]),
    );
    assert_de_tokens(&Layered::Nothing, &[Token::None]);
    // A key that the strict tagged part refuses goes to the untagged ones.
    let tokens = map_of(&[
        Token::Str("a"),
        Token::U8(1),
        Token::BorrowedStr("z"),
        Token::U8(2),
    ]);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let mut rest = BTreeMap::new();
    rest.insert("z", 2);
    assert_eq!(
        Layered::deserialize(&mut de).unwrap(),
        Layered::Loose { a: 1, rest }
    );
    assert_de_tokens_error::<Layered>(
        &map_of(&[
            Token::Str("t"),
            Token::Str("Num"),
            Token::Str("c"),
            Token::U8(1),
        ]),
        "data did not match any variant of untagged enum Layered",
    );
    assert_de_tokens_error::<Layered>(
        &[Token::U8(1)],
        "data did not match any variant of untagged enum Layered",
    );
}

// ---------------------------------------------------------------------------
// More combinations.

// Never built: no input names it.
#[allow(dead_code)]
#[derive(Deserialize, Debug, PartialEq)]
enum Closed {
    A,
    #[vorna(other, skip_deserializing)]
    Unknown,
}

#[derive(Deserialize, Debug, PartialEq)]
struct Numbered {
    a: u8,
    #[vorna(flatten)]
    rest: BTreeMap<u64, u8>,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(try_from = "&'a str")]
struct Word<'a>(&'a str);

impl<'a> TryFrom<&'a str> for Word<'a> {
    type Error = String;

    fn try_from(text: &'a str) -> Result<Self, String> {
        if text.contains(' ') {
            Err(format!("{:?} is not one word", text))
        } else {
            Ok(Word(text))
        }
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct Counted<T> {
    value: T,
    #[vorna(skip, default = "seven")]
    count: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(default)]
struct TextPair(#[vorna(deserialize_with = "u8_from_str")] u8, u8);

impl Default for TextPair {
    fn default() -> Self {
        TextPair(1, 2)
    }
}

#[test]
fn catch_alls_positions_conversions_and_defaults() {
    // A catch-all that is itself never read leaves unknown names refused.
    assert_de_tokens_error::<Closed>(
        &[Token::Enum { name: "Closed" }, Token::Str("x"), Token::Unit],
        "unknown variant `x`, expected `A`",
    );
    assert_de_tokens_error::<Closed>(
        &[Token::Enum { name: "Closed" }, Token::U64(1), Token::Unit],
        "invalid value: integer `1`, expected variant index 0 <= i < 1",
    );
    // With a flattened field, integer keys are no positions: they go to
    // the flattened map.
    let mut rest = BTreeMap::new();
    rest.insert(0, 5);
    assert_de_tokens(
        &Numbered { a: 1, rest },
        &map_of(&[Token::U64(0), Token::U8(5), Token::Str("a"), Token::U8(1)]),
    );
    // A fallible conversion from borrowed text.
    let tokens = [Token::BorrowedStr("one")];
    let mut de = vorna_test::Deserializer::new(&tokens);
    assert_eq!(Word::deserialize(&mut de).unwrap(), Word("one"));
    assert_de_tokens_error::<Word>(&[Token::BorrowedStr("a b")], "\"a b\" is not one word");
    // A transparent generic struct fills its other field from its default.
    assert_tokens(
        &Counted {
            value: vec![1u8],
            count: 7,
        },
        &[Token::Seq { len: Some(1) }, Token::U8(1), Token::SeqEnd],
    );
    // A container default fills missing elements of a field read by a
    // function.
    assert_de_tokens(&TextPair(1, 2), &seq_of(&[]));
    assert_de_tokens(&TextPair(5, 2), &seq_of(&[Token::Str("5")]));
    assert_de_tokens_error::<TextPair>(
        &seq_of(&[Token::U8(5)]),
        "invalid type: integer `5`, expected a string",
    );
    // An internally tagged catch-all also takes a tag read from a
    // sequence.
    assert_de_tokens(&Event::Unknown, &seq_of(&[Token::Str("nope")]));
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
struct AllSkipped {
    #[vorna(skip_deserializing)]
    a: u8,
}

#[derive(Deserialize, Debug, PartialEq)]
#[vorna(deny_unknown_fields)]
enum StrictVariants {
    V {
        a: u8,
        #[vorna(flatten)]
        meta: Meta,
    },
    #[vorna(rename_all = "UPPERCASE")]
    W {
        #[vorna(alias = "bee")]
        b: u8,
    },
}

#[test]
fn strict_containers_without_readable_fields_and_strict_variants() {
    assert_de_tokens(&AllSkipped { a: 0 }, &map_of(&[]));
    assert_de_tokens(&AllSkipped { a: 0 }, &seq_of(&[]));
    let cases: &[(Vec<Token>, &str)] = &[
        (
            map_of(&[Token::Str("a"), Token::U8(1)]),
            "unknown field `a`, there are no fields",
        ),
        (
            map_of(&[Token::U64(0), Token::U8(1)]),
            "invalid value: integer `0`, expected field index 0 <= i < 0",
        ),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<AllSkipped>(tokens, error);
    }

    let variant = |name: &'static str, entries: &[Token]| {
        let mut tokens = vec![
            Token::Enum {
                name: "StrictVariants",
            },
            Token::Str(name),
        ];
        tokens.extend(map_of(entries));
        tokens
    };
    assert_de_tokens(
        &StrictVariants::V {
            a: 1,
            meta: Meta {
                version: 2,
                level: 0,
            },
        },
        &variant(
            "V",
            &[
                Token::Str("ver"),
                Token::U8(2),
                Token::Str("a"),
                Token::U8(1),
            ],
        ),
    );
    assert_de_tokens(
        &StrictVariants::W { b: 3 },
        &variant("W", &[Token::Str("bee"), Token::U8(3)]),
    );
    let cases: &[(Vec<Token>, &str)] = &[
        (
            variant(
                "V",
                &[
                    Token::Str("a"),
                    Token::U8(1),
                    Token::Str("version"),
                    Token::U8(2),
                    Token::Str("z"),
                    Token::U8(3),
                ],
            ),
            "unknown field `z`",
        ),
        (
            variant("W", &[Token::Str("b"), Token::U8(3)]),
            "unknown field `b`, expected `B` or `bee`",
        ),
        (
            variant(
                "W",
                &[
                    Token::Str("B"),
                    Token::U8(3),
                    Token::Str("bee"),
                    Token::U8(3),
                ],
            ),
            "duplicate field `B`",
        ),
        (variant("W", &[]), "missing field `B`"),
    ];
    for (tokens, error) in cases {
        assert_de_tokens_error::<StrictVariants>(tokens, error);
    }
}
