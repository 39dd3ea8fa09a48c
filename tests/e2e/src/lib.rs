//! End-to-end tests of the derives: the integration tests in `tests/` check
//! the generated code through the token test format (and compile errors
//! through rustc, `tests/ui.rs`); this library holds the derives that must
//! compile in a module without the standard prelude, and the token lists
//! that the deserialize tests share.

#![deny(warnings)]

pub mod no_prelude;
pub mod tokens;
