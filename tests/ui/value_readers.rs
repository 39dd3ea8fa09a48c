// What the readers of keyword values refuse.
use vorna_derive::Serialize;

#[derive(Serialize)]
#[vorna(tag = 1)]
pub enum NotAString {
    A,
}

#[derive(Serialize)]
#[vorna(rename(serialize = 1))]
pub struct NotAStringInPair {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(tag = "t"x)]
pub enum Suffix {
    A,
}

#[derive(Serialize)]
#[vorna(into = "Vec<")]
pub struct BadType {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(remote = "a b")]
pub struct BadPath {
    pub a: u8,
}

#[derive(Serialize)]
pub struct BadExprPath {
    #[vorna(serialize_with = "not a path")]
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(rename(other = "a"))]
pub struct MalformedPair {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(rename(serialize = "a", serialize = "b"))]
pub struct SideTwice {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(bound = "T Clone")]
pub struct BadPredicates<T> {
    pub a: T,
}

#[derive(Serialize)]
pub struct BadLifetimes<'a> {
    #[vorna(borrow = "'a + 'a")]
    pub duplicate: &'a str,
    #[vorna(borrow = "'a 'a")]
    pub unparsed: &'a str,
    #[vorna(borrow = "")]
    pub empty: &'a str,
}

#[derive(Serialize)]
#[vorna(rename_all = "snake")]
pub struct UnknownRule {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(rename_all(serialize = "Lowercase", deserialize = "snake-case"))]
pub struct UnknownRuleOnEachSide {
    pub a: u8,
}

// A container accepts one deserialize name only.
#[derive(Serialize)]
#[vorna(rename(deserialize = "a", deserialize = "b"))]
pub struct ContainerDeserializeNameTwice {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(rename())]
pub struct EmptyPair {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(tag = ("t"))]
pub enum ParenthesizedString {
    A,
}

#[derive(Serialize)]
#[vorna(tag = b"t")]
pub enum ByteString {
    A,
}

#[derive(Serialize)]
#[vorna(expecting = 1)]
pub struct ExpectingNotAString {
    pub a: u8,
}

// The suffix is reported, and the literal still fails to parse as a type.
#[derive(Serialize)]
#[vorna(from = "u8"x)]
pub struct SuffixedType {
    pub a: u8,
}

// The value in the message is quoted and escaped.
#[derive(Serialize)]
#[vorna(into = "a\"b\\c\n")]
pub struct EscapedValueInMessage {
    pub a: u8,
}

#[derive(Serialize)]
pub struct SameKeywordThreeTimes {
    #[vorna(serialize_with = "f", serialize_with = "g", serialize_with = "h")]
    pub a: u8,
}
