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
