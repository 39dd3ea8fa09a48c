//! A token format for testing `Serialize` and `Deserialize` implementations.
//!
//! A value is described by the flat list of [`Token`]s that its serializer
//! calls produce, compound values bracketed by a head token and an end token:
//!
//! ```ignore
//! assert_tokens(
//!     &Point { x: 1, y: 2 },
//!     &[
//!         Token::Struct { name: "Point", len: 2 },
//!         Token::Str("x"),
//!         Token::I32(1),
//!         Token::Str("y"),
//!         Token::I32(2),
//!         Token::StructEnd,
//!     ],
//! );
//! ```
//!
//! The serializer checks that every announced length is the number of
//! elements written. The deserializer describes itself (`deserialize_any`
//! reads every token) and reports left-over tokens, missing tokens and
//! tokens of the wrong kind.
//!
//! Besides the tokens its own serializer writes, the deserializer accepts
//! what self-describing formats give, whatever the type hint: a struct as a
//! `Struct`, `Map` or `Seq`; a newtype struct as its bare content; an enum as
//! a plain string (a unit variant) or as a `Map` of one entry from the
//! variant's identifier to its content; and any integer token for any
//! integer type, handed to the visitor as the token's own type.

mod assert;
mod de;
mod error;
mod ser;
mod token;

pub use crate::assert::{
    assert_de_tokens, assert_de_tokens_error, assert_ser_tokens, assert_ser_tokens_error,
    assert_tokens,
};
pub use crate::de::Deserializer;
pub use crate::error::Error;
pub use crate::ser::Serializer;
pub use crate::token::Token;
