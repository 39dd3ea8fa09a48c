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
