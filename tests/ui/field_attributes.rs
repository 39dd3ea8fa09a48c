// Field keywords: unknown ones, borrowed lifetimes, duplicates.
use vorna_derive::Serialize;

#[derive(Serialize)]
pub struct UnknownFieldKeyword {
    #[vorna(other)]
    pub a: u8,
}

#[derive(Serialize)]
pub struct Borrowing<'a> {
    #[vorna(borrow)]
    pub n: u32,
    #[vorna(borrow = "'a + 'b")]
    pub x: &'a str,
}

#[derive(Serialize)]
pub struct Duplicates {
    #[vorna(default, default)]
    pub a: u8,
    // One report: the deserialize side keeps the first name quietly.
    #[vorna(rename = "a", rename = "b")]
    pub b: u8,
    // One report per side, at the same tokens: the compiler shows the two
    // identical reports once.
    #[vorna(bound = "u8: Copy", bound = "u8: Clone")]
    pub c: u8,
    #[vorna(skip_serializing, skip_serializing)]
    pub d: u8,
}
