use std::fmt;

use vorna::{de, ser};

/// A failure to read or write JSON.
///
/// Reading errors carry the position where the problem was found: the line
/// and column, both counted from 1, of the character at fault. For errors
/// that the value's own `Deserialize` implementation reported (a missing
/// field, a value of the wrong type), that is the last character read
/// before the error. Writing errors, and reading errors in input without a
/// single character, have no position.
#[derive(Clone, PartialEq, Eq)]
pub struct Error {
    message: String,
    position: Option<(usize, usize)>,
}

impl Error {
    pub(crate) fn new(message: impl Into<String>) -> Self {
        Error {
            message: message.into(),
            position: None,
        }
    }

    /// An error at the given line and column.
    pub(crate) fn at(message: impl Into<String>, position: (usize, usize)) -> Self {
        Error {
            message: message.into(),
            position: Some(position),
        }
    }

    /// The error, placed at `position` unless it already has a place.
    pub(crate) fn or_at(mut self, position: (usize, usize)) -> Self {
        if self.position.is_none() {
            self.position = Some(position);
        }
        self
    }

    pub(crate) fn has_position(&self) -> bool {
        self.position.is_some()
    }

    /// The message, without the position.
    pub fn message(&self) -> &str {
        &self.message
    }

    /// The line of the error, counted from 1; 0 when it has no position.
    pub fn line(&self) -> usize {
        self.position.map_or(0, |(line, _)| line)
    }

    /// The column of the error, counted from 1 in characters; 0 when it has
    /// no position.
    pub fn column(&self) -> usize {
        self.position.map_or(0, |(_, column)| column)
    }
}

impl ser::Error for Error {
    fn custom<T: fmt::Display>(msg: T) -> Self {
        Error::new(msg.to_string())
    }
}

impl de::Error for Error {
    fn custom<T: fmt::Display>(msg: T) -> Self {
        Error::new(msg.to_string())
    }
}

impl fmt::Display for Error {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str(&self.message)?;
        if let Some((line, column)) = self.position {
            write!(formatter, " at line {} column {}", line, column)?;
        }
        Ok(())
    }
}

impl fmt::Debug for Error {
    fn fmt(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self.position {
            Some((line, column)) => write!(
                formatter,
                "Error({:?}, line: {}, column: {})",
                self.message, line, column
            ),
            None => write!(formatter, "Error({:?})", self.message),
        }
    }
}

impl std::error::Error for Error {}
