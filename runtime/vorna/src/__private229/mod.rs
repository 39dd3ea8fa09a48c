//! Items that the code of the derive macros names, and nothing else should.
//!
//! Generated code reaches the standard library through the re-exports here,
//! so that a user's own items named `Result`, `Option` or `Vec` cannot
//! change what it means.

use std::borrow::Cow;

pub mod de;
pub mod ser;

pub use std::clone::Clone;
pub use std::convert::{From, Into, TryFrom};
pub use std::default::Default;
pub use std::fmt::{self, Formatter};
pub use std::iter::{IntoIterator, Iterator};
pub use std::marker::PhantomData;
pub use std::option::Option::{self, None, Some};
pub use std::ptr;
pub use std::result::Result::{self, Err, Ok};
pub use std::string::ToString;
pub use std::vec::Vec;

/// Bytes as text, invalid sequences replaced, for messages about unknown
/// names given as bytes.
pub fn from_utf8_lossy(bytes: &[u8]) -> Cow<'_, str> {
    String::from_utf8_lossy(bytes)
}
