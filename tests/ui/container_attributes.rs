// Container keywords: unknown ones, and keywords in a place they do not fit.
use vorna_derive::Serialize;

#[derive(Serialize)]
#[vorna(foo :: bar)]
pub struct UnknownPath {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(non_exhaustive)]
pub struct NotAVornaKeyword {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(rename_all_fields = "lowercase")]
pub struct RenameAllFieldsOnStruct {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(default)]
pub enum DefaultOnEnum {
    A,
}

#[derive(Serialize)]
#[vorna(default)]
pub struct DefaultOnUnitStruct;

#[derive(Serialize)]
#[vorna(default = "make")]
pub struct DefaultPathOnUnitStruct;

#[derive(Serialize)]
#[vorna(untagged)]
pub struct UntaggedOnStruct {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(tag = "t")]
pub struct TagOnTupleStruct(pub u8, pub u8);

#[derive(Serialize)]
#[vorna(content = "c")]
pub struct ContentOnStruct {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(field_identifier)]
pub struct FieldIdentifierOnStruct {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(field_identifier, variant_identifier)]
pub enum BothIdentifiers {
    A,
}

#[derive(Serialize)]
#[vorna(untagged, tag = "t", content = "c")]
pub enum UntaggedTagAndContent {
    A,
}

#[derive(Serialize)]
#[vorna(content = "c")]
pub enum ContentWithoutTag {
    A,
}

#[derive(Serialize)]
#[vorna(tag = "t")]
pub enum InternalTagWithTupleVariants {
    A(u8, u8),
    B(u8, u8),
}

#[derive(Serialize)]
#[vorna(untagged, content = "c")]
pub enum UntaggedWithContent {
    A,
}

#[derive(Serialize)]
#[vorna(untagged, tag = "t")]
pub enum UntaggedWithTag {
    A,
}

#[derive(Serialize)]
#[vorna(variant_identifier)]
pub struct VariantIdentifierOnStruct {
    pub a: u8,
}

// An empty parenthesized list is a tuple variant too, and so is an untagged
// one; only the first is reported.
#[derive(Serialize)]
#[vorna(tag = "t")]
pub enum InternalTagWithEmptyTupleVariant {
    A(),
    #[vorna(untagged)]
    B(u8, u8),
}

// The flag is set, then the list ends at the value; `rename` is not read.
#[derive(Serialize)]
#[vorna(untagged = "x", rename = "y")]
pub enum FlagWithValue {
    A,
}

// A raw identifier is not the keyword.
#[derive(Serialize)]
#[vorna(r#rename = "x")]
pub struct RawKeyword {
    pub a: u8,
}

