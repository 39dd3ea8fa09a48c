//! The standard types, both ways through the token format.

use std::borrow::Cow;
use std::collections::{BTreeMap, HashMap};
use std::marker::PhantomData;

use vorna_test::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_tokens, Token,
};

#[test]
fn primitives() {
    assert_tokens(&true, &[Token::Bool(true)]);
    assert_tokens(&-5i8, &[Token::I8(-5)]);
    assert_tokens(&-500i16, &[Token::I16(-500)]);
    assert_tokens(&-70000i32, &[Token::I32(-70000)]);
    assert_tokens(&i64::MIN, &[Token::I64(i64::MIN)]);
    assert_tokens(&200u8, &[Token::U8(200)]);
    assert_tokens(&60000u16, &[Token::U16(60000)]);
    assert_tokens(&4000000000u32, &[Token::U32(4000000000)]);
    assert_tokens(&u64::MAX, &[Token::U64(u64::MAX)]);
    assert_tokens(&1.5f32, &[Token::F32(1.5)]);
    assert_tokens(&-2.25f64, &[Token::F64(-2.25)]);
    assert_tokens(&'x', &[Token::Char('x')]);
    // Pointer-sized integers travel as their 64-bit forms.
    assert_tokens(&7usize, &[Token::U64(7)]);
    assert_tokens(&-7isize, &[Token::I64(-7)]);
}

#[test]
fn integers_accept_any_integer_that_fits() {
    assert_de_tokens(&5u8, &[Token::I64(5)]);
    assert_de_tokens(&5u8, &[Token::U64(5)]);
    assert_de_tokens(&-5i16, &[Token::I8(-5)]);
    assert_de_tokens(&300i64, &[Token::U16(300)]);
    assert_de_tokens(&3u64, &[Token::I32(3)]);
}

#[test]
fn integers_out_of_range_are_invalid_values() {
    assert_de_tokens_error::<u8>(
        &[Token::U16(256)],
        "invalid value: integer `256`, expected u8",
    );
    assert_de_tokens_error::<u8>(&[Token::I8(-1)], "invalid value: integer `-1`, expected u8");
    assert_de_tokens_error::<i8>(
        &[Token::I64(-129)],
        "invalid value: integer `-129`, expected i8",
    );
    assert_de_tokens_error::<u64>(
        &[Token::I64(-1)],
        "invalid value: integer `-1`, expected u64",
    );
    assert_de_tokens_error::<i64>(
        &[Token::U64(u64::MAX)],
        "invalid value: integer `18446744073709551615`, expected i64",
    );
    assert_de_tokens_error::<u32>(
        &[Token::Bool(true)],
        "invalid type: boolean `true`, expected u32",
    );
}

#[test]
fn floats_accept_integers() {
    assert_de_tokens(&3.0f64, &[Token::U8(3)]);
    assert_de_tokens(&-3.0f32, &[Token::I32(-3)]);
    assert_de_tokens(&1.5f64, &[Token::F32(1.5)]);
    assert_de_tokens_error::<f64>(
        &[Token::Str("1")],
        "invalid type: string \"1\", expected f64",
    );
}

#[test]
fn char_from_one_character_string() {
    assert_de_tokens(&'é', &[Token::Str("é")]);
    assert_de_tokens_error::<char>(
        &[Token::Str("ab")],
        "invalid value: string \"ab\", expected a character",
    );
    assert_de_tokens_error::<char>(
        &[Token::Str("")],
        "invalid value: string \"\", expected a character",
    );
}

#[test]
fn strings() {
    assert_ser_tokens("text", &[Token::Str("text")]);
    assert_tokens(&String::from("text"), &[Token::Str("text")]);
    assert_de_tokens(&String::from("text"), &[Token::String("text")]);
    assert_de_tokens(&String::from("text"), &[Token::BorrowedStr("text")]);
    assert_de_tokens(&String::from("text"), &[Token::Bytes(b"text")]);
    assert_de_tokens_error::<String>(
        &[Token::Bytes(b"\xff")],
        "invalid value: byte array, expected a string",
    );
    assert_de_tokens_error::<String>(
        &[Token::U8(1)],
        "invalid type: integer `1`, expected a string",
    );
}

#[test]
fn borrowed_str_and_bytes_accept_only_borrowed_input() {
    assert_tokens(&"text", &[Token::BorrowedStr("text")]);
    assert_de_tokens(&&b"raw"[..], &[Token::BorrowedBytes(b"raw")]);
    assert_de_tokens(&&b"raw"[..], &[Token::BorrowedStr("raw")]);
    assert_de_tokens_error::<&str>(
        &[Token::Str("text")],
        "invalid type: string \"text\", expected a borrowed string",
    );
    assert_de_tokens_error::<&str>(
        &[Token::String("text")],
        "invalid type: string \"text\", expected a borrowed string",
    );
    assert_de_tokens_error::<&[u8]>(
        &[Token::Bytes(b"raw")],
        "invalid type: byte array, expected a borrowed byte array",
    );
}

#[test]
fn cow_str_serializes_as_str_and_reads_owned() {
    let cow: Cow<'_, str> = Cow::Borrowed("text");
    assert_ser_tokens(&cow, &[Token::Str("text")]);
    let read: Cow<'static, str> = Cow::Owned("text".to_owned());
    assert_de_tokens(&read, &[Token::BorrowedStr("text")]);
}

#[test]
fn option() {
    assert_tokens(&None::<u8>, &[Token::None]);
    assert_tokens(&Some(3u8), &[Token::Some, Token::U8(3)]);
    assert_tokens(&Some(None::<u8>), &[Token::Some, Token::None]);
    // A unit stands for an absent value too.
    assert_de_tokens(&None::<u8>, &[Token::Unit]);
    assert_de_tokens_error::<Option<u8>>(
        &[Token::Str("x")],
        "invalid type: string \"x\", expected option",
    );
}

#[test]
fn box_unit_and_phantom_data() {
    assert_tokens(&Box::new(3u8), &[Token::U8(3)]);
    let boxed: Box<str> = "text".into();
    assert_tokens(&boxed, &[Token::Str("text")]);
    assert_tokens(&(), &[Token::Unit]);
    assert_tokens(
        &PhantomData::<String>,
        &[Token::UnitStruct {
            name: "PhantomData",
        }],
    );
    assert_de_tokens(&PhantomData::<String>, &[Token::Unit]);
}

#[test]
fn references_serialize_their_target() {
    let value = 3u8;
    assert_ser_tokens(&&value, &[Token::U8(3)]);
    assert_ser_tokens(&&mut 4u8, &[Token::U8(4)]);
    let slice: &[u8] = &[1, 2];
    assert_ser_tokens(
        slice,
        &[
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
        ],
    );
}

#[test]
fn vec() {
    assert_tokens(
        &vec![1u8, 2, 3],
        &[
            Token::Seq { len: Some(3) },
            Token::U8(1),
            Token::U8(2),
            Token::U8(3),
            Token::SeqEnd,
        ],
    );
    assert_tokens(
        &Vec::<u8>::new(),
        &[Token::Seq { len: Some(0) }, Token::SeqEnd],
    );
    // Any sequence-like token reads as a vector.
    assert_de_tokens(
        &vec![1u8],
        &[Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd],
    );
    assert_de_tokens(
        &vec![1u8],
        &[Token::Seq { len: None }, Token::U8(1), Token::SeqEnd],
    );
    assert_de_tokens_error::<Vec<u8>>(
        &[Token::Seq { len: Some(1) }, Token::Str("x"), Token::SeqEnd],
        "invalid type: string \"x\", expected u8",
    );
}

#[test]
fn arrays_are_tuples_of_exact_length() {
    assert_tokens(
        &[1u8, 2],
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
        ],
    );
    assert_tokens(&[0u8; 0], &[Token::Tuple { len: 0 }, Token::TupleEnd]);
    assert_de_tokens_error::<[u8; 3]>(
        &[
            Token::Tuple { len: 2 },
            Token::U8(1),
            Token::U8(2),
            Token::TupleEnd,
        ],
        "invalid length 2, expected an array of length 3",
    );
    // An element beyond the length is left unread, which the format reports.
    assert_de_tokens_error::<[u8; 1]>(
        &[
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
        ],
        "expected token SeqEnd, found U8(2)",
    );
}

#[test]
fn tuples() {
    assert_tokens(
        &(1u8,),
        &[Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd],
    );
    assert_tokens(
        &(1u8, "a".to_owned(), true),
        &[
            Token::Tuple { len: 3 },
            Token::U8(1),
            Token::Str("a"),
            Token::Bool(true),
            Token::TupleEnd,
        ],
    );
    type Sixteen = (
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
        u8,
    );
    let sixteen: Sixteen = (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    let mut tokens = vec![Token::Tuple { len: 16 }];
    tokens.extend((0..16).map(Token::U8));
    tokens.push(Token::TupleEnd);
    // The standard library compares tuples of at most twelve; the read-back
    // value is checked by serializing it again.
    assert_ser_tokens(&sixteen, &tokens);
    let mut de = vorna_test::Deserializer::new(&tokens);
    let back: Sixteen = vorna::Deserialize::deserialize(&mut de).unwrap();
    assert!(de.remaining().is_empty());
    assert_ser_tokens(&back, &tokens);
    assert_de_tokens_error::<(u8, u8)>(
        &[Token::Tuple { len: 1 }, Token::U8(1), Token::TupleEnd],
        "invalid length 1, expected a tuple of size 2",
    );
}

#[test]
fn maps() {
    let mut btree = BTreeMap::new();
    btree.insert("a".to_owned(), 1u8);
    btree.insert("b".to_owned(), 2u8);
    assert_tokens(
        &btree,
        &[
            Token::Map { len: Some(2) },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::MapEnd,
        ],
    );
    let mut hash = HashMap::new();
    hash.insert(7u32, vec![true]);
    assert_tokens(
        &hash,
        &[
            Token::Map { len: Some(1) },
            Token::U32(7),
            Token::Seq { len: Some(1) },
            Token::Bool(true),
            Token::SeqEnd,
            Token::MapEnd,
        ],
    );
    // Structs read as maps, too.
    assert_de_tokens(
        &btree,
        &[
            Token::Struct { name: "S", len: 2 },
            Token::Str("a"),
            Token::U8(1),
            Token::Str("b"),
            Token::U8(2),
            Token::StructEnd,
        ],
    );
    assert_de_tokens_error::<BTreeMap<String, u8>>(
        &[Token::Seq { len: Some(0) }, Token::SeqEnd],
        "invalid type: sequence, expected a map",
    );
}

#[test]
fn ignored_any_reads_every_shape() {
    use vorna::de::IgnoredAny;
    let cases: &[&[Token]] = &[
        &[Token::U8(1)],
        &[Token::Some, Token::Str("x")],
        &[
            Token::Seq { len: None },
            Token::U8(1),
            Token::Unit,
            Token::SeqEnd,
        ],
        &[
            Token::Map { len: Some(1) },
            Token::Str("k"),
            Token::Seq { len: Some(0) },
            Token::SeqEnd,
            Token::MapEnd,
        ],
        &[Token::NewtypeStruct { name: "N" }, Token::Bool(false)],
        &[Token::UnitVariant {
            name: "E",
            variant: "A",
        }],
        &[
            Token::StructVariant {
                name: "E",
                variant: "S",
                len: 1,
            },
            Token::Str("f"),
            Token::U8(1),
            Token::StructVariantEnd,
        ],
    ];
    for tokens in cases {
        assert_de_tokens(&IgnoredAny, tokens);
    }
}
