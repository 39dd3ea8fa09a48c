// Variant keywords: unknown ones, `borrow` off a newtype variant, duplicates.
use vorna_derive::Serialize;

#[derive(Serialize)]
pub enum UnknownVariantKeyword {
    // `flatten` is a field keyword; the `rename` after it in the same list is
    // not read, the one in the next attribute is.
    #[vorna(flatten, rename = "x")]
    #[vorna(rename = 1)]
    A,
}

#[derive(Serialize)]
pub enum BorrowOffNewtype<'a> {
    #[vorna(borrow)]
    Pair(&'a str, u8),
    #[vorna(borrow)]
    Named { x: &'a str },
    // A newtype variant hands its request to its field, which has nothing
    // to borrow.
    #[vorna(borrow)]
    Number(u8),
    #[vorna(borrow = "'b")]
    Text(&'a str),
}

#[derive(Serialize)]
pub enum Duplicates {
    #[vorna(skip, skip)]
    A,
    #[vorna(with = "m", serialize_with = "f")]
    B(u8),
}

#[derive(Serialize)]
pub enum MoreVariantMistakes<'a> {
    #[vorna(borrow)]
    Unit,
    #[vorna(a :: b)]
    PathKeyword,
    // One error for the `=` form, one per side for the pair form.
    #[vorna(rename_all = "nonsense")]
    BadRule { x: u8 },
    #[vorna(rename_all(serialize = "x", deserialize = "y"))]
    BadRules { x: u8 },
    // One report: the deserialize side keeps the first name quietly.
    #[vorna(rename = "a")]
    #[vorna(rename = "b")]
    RenameTwice,
    // The variant's request reaches the field before the field's own.
    #[vorna(borrow)]
    BorrowTwice(#[vorna(borrow)] &'a str),
}
