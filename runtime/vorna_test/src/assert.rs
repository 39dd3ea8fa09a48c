use std::fmt::Debug;

use vorna::{Deserialize, Serialize};

use crate::de::Deserializer;
use crate::ser::{Serializer, Written};
use crate::token::{Token, TokenList};

/// Whether the written tokens are exactly the expected ones.
fn same_tokens(written: &[Written], expected: &[Token]) -> bool {
    written.len() == expected.len()
        && written
            .iter()
            .zip(expected)
            .all(|(written, expected)| written.matches(expected))
}

/// Panics unless the written tokens are the expected ones, showing both.
fn check_written(written: &[Written], expected: &[Token]) {
    if same_tokens(written, expected) {
        return;
    }
    let first_difference = written
        .iter()
        .zip(expected)
        .position(|(written, expected)| !written.matches(expected))
        .unwrap_or(written.len().min(expected.len()));
    panic!(
        "serialized tokens differ at position {}\nexpected:\n{}actual:\n{}",
        first_difference,
        TokenList(expected),
        TokenList(written)
    );
}

/// Asserts that `value` serializes to exactly `tokens`.
#[track_caller]
pub fn assert_ser_tokens<T>(value: &T, tokens: &[Token])
where
    T: ?Sized + Serialize,
{
    let mut ser = Serializer::new();
    if let Err(err) = value.serialize(&mut ser) {
        panic!(
            "value failed to serialize: {}\nexpected:\n{}written before the error:\n{}",
            err,
            TokenList(tokens),
            TokenList(ser.written())
        );
    }
    check_written(ser.written(), tokens);
}

/// Asserts that serializing `value` writes exactly `tokens` and then fails
/// with the message `error`.
#[track_caller]
pub fn assert_ser_tokens_error<T>(value: &T, tokens: &[Token], error: &str)
where
    T: ?Sized + Serialize,
{
    let mut ser = Serializer::new();
    match value.serialize(&mut ser) {
        Ok(()) => panic!(
            "value serialized successfully, expected the error {:?}\nwritten:\n{}",
            error,
            TokenList(ser.written())
        ),
        Err(err) => {
            if err.message() != error {
                panic!(
                    "value failed to serialize with another error\nexpected: {}\n  actual: {}",
                    error, err
                );
            }
        }
    }
    check_written(ser.written(), tokens);
}

/// Asserts that `tokens` deserialize to `value`, using every token.
#[track_caller]
pub fn assert_de_tokens<'de, T>(value: &T, tokens: &'de [Token])
where
    T: Deserialize<'de> + PartialEq + Debug,
{
    let mut de = Deserializer::new(tokens);
    let deserialized = match T::deserialize(&mut de) {
        Ok(deserialized) => deserialized,
        Err(err) => panic!(
            "tokens failed to deserialize: {}\ntokens:\n{}not read when it failed:\n{}",
            err,
            TokenList(tokens),
            TokenList(de.remaining())
        ),
    };
    if deserialized != *value {
        panic!(
            "tokens deserialized to another value\nexpected: {:?}\n  actual: {:?}",
            value, deserialized
        );
    }
    if !de.remaining().is_empty() {
        panic!(
            "{} tokens left over after the value\nleft over:\n{}",
            de.remaining().len(),
            TokenList(de.remaining())
        );
    }
}

/// Asserts that deserializing a `T` from `tokens` fails with the message
/// `error`.
#[track_caller]
pub fn assert_de_tokens_error<'de, T>(tokens: &'de [Token], error: &str)
where
    T: Deserialize<'de>,
{
    let mut de = Deserializer::new(tokens);
    match T::deserialize(&mut de) {
        Ok(_) => {
            if de.remaining().is_empty() {
                panic!(
                    "tokens deserialized successfully, expected the error {:?}\ntokens:\n{}",
                    error,
                    TokenList(tokens)
                );
            }
            // A value that leaves tokens unread fails the way a format fails
            // on trailing input.
            let message = format!("{} tokens left over after the value", de.remaining().len());
            if message != error {
                panic!(
                    "tokens failed to deserialize with another error\nexpected: {}\n  actual: {}",
                    error, message
                );
            }
        }
        Err(err) => {
            if err.message() != error {
                panic!(
                    "tokens failed to deserialize with another error\nexpected: {}\n  actual: {}\ntokens:\n{}",
                    error,
                    err,
                    TokenList(tokens)
                );
            }
        }
    }
}

/// Asserts that `value` serializes to exactly `tokens` and that `tokens`
/// deserialize back to `value`.
#[track_caller]
pub fn assert_tokens<'de, T>(value: &T, tokens: &'de [Token])
where
    T: Serialize + Deserialize<'de> + PartialEq + Debug,
{
    assert_ser_tokens(value, tokens);
    assert_de_tokens(value, tokens);
}
