//! Token lists of compound values for the deserialize tests: the head
//! token, the given contents and the end token, so that a test writes only
//! the part that matters to it.

use vorna::Deserialize;
use vorna_test::{assert_de_tokens_error, Token};

/// Puts `head` before `contents` and `end` after them.
fn bracketed(head: Token, contents: &[Token], end: Token) -> Vec<Token> {
    let mut tokens = Vec::with_capacity(contents.len() + 2);
    tokens.push(head);
    tokens.extend_from_slice(contents);
    tokens.push(end);
    tokens
}

/// A struct named `name` of `len` fields, its names and values in turn.
pub fn struct_of(name: &'static str, len: usize, entries: &[Token]) -> Vec<Token> {
    bracketed(Token::Struct { name, len }, entries, Token::StructEnd)
}

/// A map of unknown length, its keys and values in turn.
pub fn map_of(entries: &[Token]) -> Vec<Token> {
    bracketed(Token::Map { len: None }, entries, Token::MapEnd)
}

/// A sequence of the given elements, its length announced.
pub fn seq_of(elements: &[Token]) -> Vec<Token> {
    bracketed(
        Token::Seq {
            len: Some(elements.len()),
        },
        elements,
        Token::SeqEnd,
    )
}

/// A tuple struct named `name` of `len` fields.
pub fn tuple_struct_of(name: &'static str, len: usize, fields: &[Token]) -> Vec<Token> {
    bracketed(
        Token::TupleStruct { name, len },
        fields,
        Token::TupleStructEnd,
    )
}

/// Asserts that each token list fails to deserialize into a `T` with its
/// message.
#[track_caller]
pub fn assert_errors<T>(cases: &[(Vec<Token>, &str)])
where
    T: for<'de> Deserialize<'de>,
{
    for (tokens, error) in cases {
        assert_de_tokens_error::<T>(tokens, error);
    }
}
