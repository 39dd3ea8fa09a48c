//! Types that know nothing of the serialization library, standing for a
//! crate whose types the user cannot derive on. The end-to-end tests mirror
//! them with `#[vorna(remote = "...")]` definitions.

/// A struct with public fields: its mirror reads them directly.
#[derive(Clone, Copy, Debug, PartialEq)]
pub struct Duration {
    pub secs: u64,
    pub nanos: u32,
}

/// A struct with private fields: its mirror reads them through getters.
#[derive(Clone, Copy, Debug, PartialEq)]
pub struct Span {
    start: u32,
    end: u32,
}

impl Span {
    /// A span from `start` to `end`.
    pub fn new(start: u32, end: u32) -> Span {
        Span { start, end }
    }

    /// The first position.
    pub fn start(&self) -> u32 {
        self.start
    }

    /// The position after the last one.
    pub fn end(&self) -> u32 {
        self.end
    }

    /// The number of positions covered.
    pub fn len(&self) -> u32 {
        self.end - self.start
    }

    /// Whether the span covers nothing.
    pub fn is_empty(&self) -> bool {
        self.start == self.end
    }
}

/// A generic struct.
#[derive(Clone, Debug, PartialEq)]
pub struct Pair<A, B> {
    pub first: A,
    pub second: B,
}

/// A newtype struct.
#[derive(Clone, Copy, Debug, PartialEq)]
pub struct Meters(pub f64);

/// A tuple struct.
#[derive(Clone, Copy, Debug, PartialEq)]
pub struct Rgb(pub u8, pub u8, pub u8);

/// An enum with every variant shape.
#[derive(Clone, Debug, PartialEq)]
pub enum Shape {
    Empty,
    Circle(f64),
    Segment(f64, f64),
    Rect { width: f64, height: f64 },
}

/// An enum that may gain variants: other crates must match it with a
/// wildcard arm. `Critical` stands for a variant added after the mirror was
/// written.
#[derive(Clone, Copy, Debug, PartialEq)]
#[non_exhaustive]
pub enum Level {
    Low,
    High,
    Critical,
}

/// A generic enum.
#[derive(Clone, Debug, PartialEq)]
pub enum Either<L, R> {
    Left(L),
    Right(R),
}

/// A generic struct with private fields: its mirror reads them through
/// getters that return owned values.
#[derive(Clone, Debug, PartialEq)]
pub struct Labelled<T> {
    label: String,
    value: T,
    count: u8,
}

impl<T> Labelled<T> {
    /// A value with its label and count.
    pub fn new(label: &str, value: T, count: u8) -> Labelled<T> {
        Labelled {
            label: label.to_owned(),
            value,
            count,
        }
    }

    /// A copy of the label.
    pub fn label_text(&self) -> String {
        self.label.clone()
    }

    /// The count.
    pub fn count(&self) -> u8 {
        self.count
    }
}

impl<T: Clone> Labelled<T> {
    /// A copy of the value.
    pub fn value(&self) -> T {
        self.value.clone()
    }
}
