// Items the Serialize derive refuses as a whole.
use vorna_derive::Serialize;

#[derive(Serialize)]
pub union Union {
    pub a: u8,
}

// The attribute's error is read before the union is refused.
#[derive(Serialize)]
#[vorna(untagged)]
pub union UnionWithAttributeError {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(field_identifier)]
pub enum FieldIdentifier {
    A,
    B,
}

// The model's errors come before the derive's own refusal.
#[derive(Serialize)]
#[vorna(variant_identifier, rename = 1)]
pub enum VariantIdentifier {
    A,
}

#[derive(Serialize)]
pub enum UntaggedFirst {
    #[vorna(untagged)]
    A(u8),
    B,
    #[vorna(untagged)]
    C(u8),
}
