//! A serialization framework: data types implement [`Serialize`] and
//! [`Deserialize`], formats implement [`Serializer`] and [`Deserializer`],
//! and the two meet only through the traits of [`ser`] and [`de`].
//!
//! The derive macros generate implementations that call these traits and the
//! hidden helpers of `__private229`; both are kept stable for that code.

#![forbid(unsafe_code)]

#[macro_use]
mod macros;

pub mod de;
pub mod ser;

#[doc(hidden)]
pub mod __private229;

pub use crate::de::{Deserialize, Deserializer};
pub use crate::ser::{Serialize, Serializer};

/// Checked by the code of the derive macros: it names this crate through the
/// alias it imported, so a derive that was pointed at another crate fails to
/// compile here instead of deep inside the generated code.
#[macro_export]
#[doc(hidden)]
macro_rules! __require_vorna_not_vorna_core {
    () => {};
}
