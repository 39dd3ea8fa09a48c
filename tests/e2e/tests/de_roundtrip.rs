//! Round trips of generated values: for every struct type here, many
//! values are made from a seeded generator, each is recorded as tokens,
//! and `assert_tokens` checks that the test format's serializer writes
//! those tokens and that reading them back gives the value again.
//!
//! The recorder writes every string and byte array as borrowed from the
//! input (the tokens live for the whole program), so that borrowing fields
//! are read back too.

#![deny(warnings)]

use std::borrow::Cow;
use std::collections::BTreeMap;
use std::fmt::Debug;

use remote_helper::Duration;
use vorna::ser::{self, Impossible, Serialize};
use vorna::{Deserialize, Serializer};
use vorna_derive::{Deserialize, Serialize};
use vorna_test::{assert_tokens, Error, Token};

// --- the recorder ------------------------------------------------------------

/// Records the tokens of what is written to it.
#[derive(Default)]
struct Recorder {
    tokens: Vec<Token>,
}

/// A text that lives as long as the tokens.
fn leak_str(text: &str) -> &'static str {
    Box::leak(text.to_owned().into_boxed_str())
}

/// The tokens of `value`, kept for the rest of the program.
fn tokens_of<T: Serialize>(value: &T) -> &'static [Token] {
    let mut recorder = Recorder::default();
    value
        .serialize(&mut recorder)
        .expect("the recorder writes every struct");
    recorder.tokens.leak()
}

/// A compound value being recorded, and the token that ends it.
struct Compound<'a> {
    recorder: &'a mut Recorder,
    end: Token,
}

impl Compound<'_> {
    fn element<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        value.serialize(&mut *self.recorder)
    }

    fn named<T: ?Sized + Serialize>(&mut self, key: &'static str, value: &T) -> Result<(), Error> {
        self.recorder.tokens.push(Token::Str(key));
        value.serialize(&mut *self.recorder)
    }

    fn finish(self) -> Result<(), Error> {
        self.recorder.tokens.push(self.end);
        Ok(())
    }
}

impl Recorder {
    fn push(&mut self, token: Token) -> Result<(), Error> {
        self.tokens.push(token);
        Ok(())
    }

    fn begin(&mut self, head: Token, end: Token) -> Result<Compound<'_>, Error> {
        self.tokens.push(head);
        Ok(Compound {
            recorder: self,
            end,
        })
    }
}

/// The error of a value the recorder does not write: the types here have
/// no enums.
fn no_enums() -> Error {
    Error::new("the round trips record no enums")
}

impl<'a> Serializer for &'a mut Recorder {
    type Ok = ();
    type Error = Error;
    type SerializeSeq = Compound<'a>;
    type SerializeTuple = Compound<'a>;
    type SerializeTupleStruct = Compound<'a>;
    type SerializeTupleVariant = Impossible<(), Error>;
    type SerializeMap = Compound<'a>;
    type SerializeStruct = Compound<'a>;
    type SerializeStructVariant = Impossible<(), Error>;

    fn serialize_bool(self, v: bool) -> Result<(), Error> {
        self.push(Token::Bool(v))
    }
    fn serialize_i8(self, v: i8) -> Result<(), Error> {
        self.push(Token::I8(v))
    }
    fn serialize_i16(self, v: i16) -> Result<(), Error> {
        self.push(Token::I16(v))
    }
    fn serialize_i32(self, v: i32) -> Result<(), Error> {
        self.push(Token::I32(v))
    }
    fn serialize_i64(self, v: i64) -> Result<(), Error> {
        self.push(Token::I64(v))
    }
    fn serialize_u8(self, v: u8) -> Result<(), Error> {
        self.push(Token::U8(v))
    }
    fn serialize_u16(self, v: u16) -> Result<(), Error> {
        self.push(Token::U16(v))
    }
    fn serialize_u32(self, v: u32) -> Result<(), Error> {
        self.push(Token::U32(v))
    }
    fn serialize_u64(self, v: u64) -> Result<(), Error> {
        self.push(Token::U64(v))
    }
    fn serialize_f32(self, v: f32) -> Result<(), Error> {
        self.push(Token::F32(v))
    }
    fn serialize_f64(self, v: f64) -> Result<(), Error> {
        self.push(Token::F64(v))
    }
    fn serialize_char(self, v: char) -> Result<(), Error> {
        self.push(Token::Char(v))
    }
    fn serialize_str(self, v: &str) -> Result<(), Error> {
        self.push(Token::BorrowedStr(leak_str(v)))
    }
    fn serialize_bytes(self, v: &[u8]) -> Result<(), Error> {
        self.push(Token::BorrowedBytes(Vec::leak(v.to_vec())))
    }
    fn serialize_none(self) -> Result<(), Error> {
        self.push(Token::None)
    }
    fn serialize_some<T: ?Sized + Serialize>(self, value: &T) -> Result<(), Error> {
        self.tokens.push(Token::Some);
        value.serialize(self)
    }
    fn serialize_unit(self) -> Result<(), Error> {
        self.push(Token::Unit)
    }
    fn serialize_unit_struct(self, name: &'static str) -> Result<(), Error> {
        self.push(Token::UnitStruct { name })
    }
    fn serialize_unit_variant(self, _: &'static str, _: u32, _: &'static str) -> Result<(), Error> {
        Err(no_enums())
    }
    fn serialize_newtype_struct<T: ?Sized + Serialize>(
        self,
        name: &'static str,
        value: &T,
    ) -> Result<(), Error> {
        self.tokens.push(Token::NewtypeStruct { name });
        value.serialize(self)
    }
    fn serialize_newtype_variant<T: ?Sized + Serialize>(
        self,
        _: &'static str,
        _: u32,
        _: &'static str,
        _: &T,
    ) -> Result<(), Error> {
        Err(no_enums())
    }
    fn serialize_seq(self, len: Option<usize>) -> Result<Compound<'a>, Error> {
        self.begin(Token::Seq { len }, Token::SeqEnd)
    }
    fn serialize_tuple(self, len: usize) -> Result<Compound<'a>, Error> {
        self.begin(Token::Tuple { len }, Token::TupleEnd)
    }
    fn serialize_tuple_struct(self, name: &'static str, len: usize) -> Result<Compound<'a>, Error> {
        self.begin(Token::TupleStruct { name, len }, Token::TupleStructEnd)
    }
    fn serialize_tuple_variant(
        self,
        _: &'static str,
        _: u32,
        _: &'static str,
        _: usize,
    ) -> Result<Impossible<(), Error>, Error> {
        Err(no_enums())
    }
    fn serialize_map(self, len: Option<usize>) -> Result<Compound<'a>, Error> {
        self.begin(Token::Map { len }, Token::MapEnd)
    }
    fn serialize_struct(self, name: &'static str, len: usize) -> Result<Compound<'a>, Error> {
        self.begin(Token::Struct { name, len }, Token::StructEnd)
    }
    fn serialize_struct_variant(
        self,
        _: &'static str,
        _: u32,
        _: &'static str,
        _: usize,
    ) -> Result<Impossible<(), Error>, Error> {
        Err(no_enums())
    }
}

impl ser::SerializeSeq for Compound<'_> {
    type Ok = ();
    type Error = Error;
    fn serialize_element<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        self.element(value)
    }
    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

impl ser::SerializeTuple for Compound<'_> {
    type Ok = ();
    type Error = Error;
    fn serialize_element<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        self.element(value)
    }
    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

impl ser::SerializeTupleStruct for Compound<'_> {
    type Ok = ();
    type Error = Error;
    fn serialize_field<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        self.element(value)
    }
    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

impl ser::SerializeMap for Compound<'_> {
    type Ok = ();
    type Error = Error;
    fn serialize_key<T: ?Sized + Serialize>(&mut self, key: &T) -> Result<(), Error> {
        self.element(key)
    }
    fn serialize_value<T: ?Sized + Serialize>(&mut self, value: &T) -> Result<(), Error> {
        self.element(value)
    }
    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

impl ser::SerializeStruct for Compound<'_> {
    type Ok = ();
    type Error = Error;
    fn serialize_field<T: ?Sized + Serialize>(
        &mut self,
        key: &'static str,
        value: &T,
    ) -> Result<(), Error> {
        self.named(key, value)
    }
    fn end(self) -> Result<(), Error> {
        self.finish()
    }
}

// --- the generator -----------------------------------------------------------

/// A seeded generator of pseudo-random numbers (xorshift).
struct Rng(u64);

impl Rng {
    fn next(&mut self) -> u64 {
        self.0 ^= self.0 << 13;
        self.0 ^= self.0 >> 7;
        self.0 ^= self.0 << 17;
        self.0
    }

    fn below(&mut self, n: u64) -> u64 {
        self.next() % n
    }

    fn bool(&mut self) -> bool {
        self.next() & 1 == 1
    }

    fn string(&mut self) -> String {
        const SOME: [&str; 6] = ["", "a", "quote \" and \\", "été 😀", "nul \0", "two words"];
        if self.bool() {
            return SOME[self.below(SOME.len() as u64) as usize].to_owned();
        }
        let len = self.below(8);
        (0..len)
            .map(|_| char::from(b'a' + self.below(26) as u8))
            .collect()
    }

    fn option<T>(&mut self, make: impl FnOnce(&mut Rng) -> T) -> Option<T> {
        if self.bool() {
            Some(make(self))
        } else {
            None
        }
    }

    fn vec<T>(&mut self, max: u64, mut make: impl FnMut(&mut Rng) -> T) -> Vec<T> {
        let len = self.below(max + 1);
        (0..len).map(|_| make(self)).collect()
    }

    /// A float that compares equal to itself and prints back the same.
    fn float(&mut self) -> f64 {
        (self.next() as i32) as f64 / 8.0
    }
}

/// A type whose values the generator makes.
trait Arbitrary {
    fn arbitrary(rng: &mut Rng) -> Self;
}

// --- the types ---------------------------------------------------------------

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Unit;

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Newtype(i64);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Tuple(u8, i16, bool);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct EmptyTuple();

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Named {
    a: u32,
    b: String,
    c: Option<char>,
    d: Vec<u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct EmptyBraces {}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "R", rename_all = "SCREAMING-KEBAB-CASE")]
struct Renamed {
    first_name: String,
    #[vorna(rename = "2nd", alias = "second")]
    second: f64,
    r#type: (u8, String),
}

fn is_zero(n: &u8) -> bool {
    *n == 0
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Skips {
    a: u8,
    #[vorna(skip)]
    b: u8,
    #[vorna(skip_serializing_if = "Option::is_none")]
    c: Option<u8>,
    #[vorna(skip_serializing_if = "is_zero", default)]
    d: u8,
}

mod text {
    use vorna::{Deserialize, Deserializer, Serializer};

    pub fn serialize<S: Serializer>(n: &u32, serializer: S) -> Result<S::Ok, S::Error> {
        serializer.serialize_str(&n.to_string())
    }

    pub fn deserialize<'de, D: Deserializer<'de>>(deserializer: D) -> Result<u32, D::Error> {
        let text = <&str>::deserialize(deserializer)?;
        text.parse().map_err(vorna::de::Error::custom)
    }
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct With {
    #[vorna(with = "text")]
    a: u32,
    b: u8,
    #[vorna(with = "text")]
    c: u32,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct WithTuple(#[vorna(with = "text")] u32, u8);

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Inner {
    b: String,
    c: Option<u16>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Other {
    e: u8,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Flattened {
    a: u8,
    #[vorna(flatten)]
    inner: Inner,
    #[vorna(flatten)]
    other: Option<Other>,
    #[vorna(flatten)]
    rest: BTreeMap<String, u8>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Generic<T, U> {
    t: T,
    u: Vec<U>,
}

/// Writes bytes as bytes, not as a sequence of numbers.
fn as_bytes<S: Serializer>(bytes: &&[u8], serializer: S) -> Result<S::Ok, S::Error> {
    serializer.serialize_bytes(bytes)
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Borrowed<'a> {
    s: &'a str,
    #[vorna(serialize_with = "as_bytes")]
    b: &'a [u8],
    #[vorna(borrow)]
    c: Cow<'a, str>,
    o: Option<&'a str>,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Static {
    s: &'static str,
    n: Newtype,
}

#[derive(Serialize, Deserialize, Debug, PartialEq, Default)]
#[vorna(default)]
struct WithDefault {
    a: u8,
    #[vorna(skip_serializing_if = "String::is_empty")]
    b: String,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(transparent)]
struct Transparent {
    inner: Named,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct MaybeNewtype(Option<u8>);

#[derive(Serialize, Deserialize)]
#[vorna(remote = "Duration")]
struct DurationDef {
    secs: u64,
    nanos: u32,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Remote {
    #[vorna(with = "DurationDef")]
    duration: Duration,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Nested {
    named: Named,
    list: Vec<Tuple>,
    map: BTreeMap<String, Newtype>,
    unit: Unit,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[repr(packed)]
struct Packed {
    a: u8,
    b: u32,
}

#[derive(Serialize, Deserialize, Debug, PartialEq)]
#[vorna(rename = "quote \" backslash \\")]
struct EscapedNames {
    #[vorna(rename = "été 😀")]
    a: u8,
    #[vorna(rename = "nul \0")]
    b: u8,
}

impl Arbitrary for Unit {
    fn arbitrary(_: &mut Rng) -> Self {
        Unit
    }
}

impl Arbitrary for Newtype {
    fn arbitrary(rng: &mut Rng) -> Self {
        Newtype(rng.next() as i64)
    }
}

impl Arbitrary for Tuple {
    fn arbitrary(rng: &mut Rng) -> Self {
        Tuple(rng.next() as u8, rng.next() as i16, rng.bool())
    }
}

impl Arbitrary for EmptyTuple {
    fn arbitrary(_: &mut Rng) -> Self {
        EmptyTuple()
    }
}

impl Arbitrary for Named {
    fn arbitrary(rng: &mut Rng) -> Self {
        Named {
            a: rng.next() as u32,
            b: rng.string(),
            c: rng.option(|rng| char::from_u32(rng.below(0x3000) as u32).unwrap_or('x')),
            d: rng.vec(4, |rng| rng.next() as u8),
        }
    }
}

impl Arbitrary for EmptyBraces {
    fn arbitrary(_: &mut Rng) -> Self {
        EmptyBraces {}
    }
}

impl Arbitrary for Renamed {
    fn arbitrary(rng: &mut Rng) -> Self {
        Renamed {
            first_name: rng.string(),
            second: rng.float(),
            r#type: (rng.next() as u8, rng.string()),
        }
    }
}

impl Arbitrary for Skips {
    fn arbitrary(rng: &mut Rng) -> Self {
        Skips {
            a: rng.next() as u8,
            b: 0,
            c: rng.option(|rng| rng.next() as u8),
            d: if rng.bool() { 0 } else { rng.next() as u8 },
        }
    }
}

impl Arbitrary for With {
    fn arbitrary(rng: &mut Rng) -> Self {
        With {
            a: rng.next() as u32,
            b: rng.next() as u8,
            c: rng.below(10) as u32,
        }
    }
}

impl Arbitrary for WithTuple {
    fn arbitrary(rng: &mut Rng) -> Self {
        WithTuple(rng.next() as u32, rng.next() as u8)
    }
}

impl Arbitrary for Flattened {
    fn arbitrary(rng: &mut Rng) -> Self {
        Flattened {
            a: rng.next() as u8,
            inner: Inner {
                b: rng.string(),
                c: rng.option(|rng| rng.next() as u16),
            },
            other: rng.option(|rng| Other {
                e: rng.next() as u8,
            }),
            // Keys that no field has.
            rest: rng
                .vec(3, |rng| (format!("k{}", rng.string()), rng.next() as u8))
                .into_iter()
                .collect(),
        }
    }
}

impl Arbitrary for Generic<String, (u8, bool)> {
    fn arbitrary(rng: &mut Rng) -> Self {
        Generic {
            t: rng.string(),
            u: rng.vec(3, |rng| (rng.next() as u8, rng.bool())),
        }
    }
}

impl Arbitrary for Borrowed<'static> {
    fn arbitrary(rng: &mut Rng) -> Self {
        Borrowed {
            s: leak_str(&rng.string()),
            b: Vec::leak(rng.vec(4, |rng| rng.next() as u8)),
            c: Cow::Borrowed(leak_str(&rng.string())),
            o: rng.option(|rng| leak_str(&rng.string())),
        }
    }
}

impl Arbitrary for Static {
    fn arbitrary(rng: &mut Rng) -> Self {
        Static {
            s: leak_str(&rng.string()),
            n: Newtype::arbitrary(rng),
        }
    }
}

impl Arbitrary for WithDefault {
    fn arbitrary(rng: &mut Rng) -> Self {
        WithDefault {
            a: rng.next() as u8,
            b: rng.string(),
        }
    }
}

impl Arbitrary for Transparent {
    fn arbitrary(rng: &mut Rng) -> Self {
        Transparent {
            inner: Named::arbitrary(rng),
        }
    }
}

impl Arbitrary for MaybeNewtype {
    fn arbitrary(rng: &mut Rng) -> Self {
        MaybeNewtype(rng.option(|rng| rng.next() as u8))
    }
}

impl Arbitrary for Remote {
    fn arbitrary(rng: &mut Rng) -> Self {
        Remote {
            duration: Duration {
                secs: rng.next(),
                nanos: rng.below(1_000_000_000) as u32,
            },
        }
    }
}

impl Arbitrary for Nested {
    fn arbitrary(rng: &mut Rng) -> Self {
        Nested {
            named: Named::arbitrary(rng),
            list: rng.vec(3, Tuple::arbitrary),
            map: rng
                .vec(3, |rng| (rng.string(), Newtype::arbitrary(rng)))
                .into_iter()
                .collect(),
            unit: Unit,
        }
    }
}

impl Arbitrary for Packed {
    fn arbitrary(rng: &mut Rng) -> Self {
        Packed {
            a: rng.next() as u8,
            b: rng.next() as u32,
        }
    }
}

impl Arbitrary for EscapedNames {
    fn arbitrary(rng: &mut Rng) -> Self {
        EscapedNames {
            a: rng.next() as u8,
            b: rng.next() as u8,
        }
    }
}

// --- the round trips ---------------------------------------------------------

/// Values made per type.
const CASES: usize = 64;

/// Round-trips `CASES` values of `T` made from `seed`.
fn round_trip<T>(seed: u64)
where
    T: Arbitrary + Serialize + Deserialize<'static> + PartialEq + Debug,
{
    let mut rng = Rng(seed);
    for _ in 0..CASES {
        let value = T::arbitrary(&mut rng);
        assert_tokens(&value, tokens_of(&value));
    }
}

/// One entry of the table: a type's name and its round trip.
type Case = (&'static str, fn(u64));

#[test]
fn every_struct_type_round_trips() {
    let table: &[Case] = &[
        ("Unit", round_trip::<Unit>),
        ("Newtype", round_trip::<Newtype>),
        ("Tuple", round_trip::<Tuple>),
        ("EmptyTuple", round_trip::<EmptyTuple>),
        ("Named", round_trip::<Named>),
        ("EmptyBraces", round_trip::<EmptyBraces>),
        ("Renamed", round_trip::<Renamed>),
        ("Skips", round_trip::<Skips>),
        ("With", round_trip::<With>),
        ("WithTuple", round_trip::<WithTuple>),
        ("Flattened", round_trip::<Flattened>),
        ("Generic", round_trip::<Generic<String, (u8, bool)>>),
        ("Borrowed", round_trip::<Borrowed<'static>>),
        ("Static", round_trip::<Static>),
        ("WithDefault", round_trip::<WithDefault>),
        ("Transparent", round_trip::<Transparent>),
        ("MaybeNewtype", round_trip::<MaybeNewtype>),
        ("Remote", round_trip::<Remote>),
        ("Nested", round_trip::<Nested>),
        ("Packed", round_trip::<Packed>),
        ("EscapedNames", round_trip::<EscapedNames>),
    ];
    for (i, &(name, run)) in table.iter().enumerate() {
        let seed = 0x9e37_79b9_7f4a_7c15 ^ (i as u64 + 1);
        let outcome = std::panic::catch_unwind(|| run(seed));
        assert!(outcome.is_ok(), "the round trip of {} failed", name);
    }
}
