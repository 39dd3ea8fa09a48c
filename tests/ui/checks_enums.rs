// Attribute combinations that only the whole enum shows.
use vorna_derive::Serialize;

#[derive(Serialize)]
pub enum GetterInEnum {
    A {
        #[vorna(getter = "get")]
        a: u8,
    },
}

#[derive(Serialize)]
pub enum FlattenInTupleVariant {
    A(#[vorna(flatten)] u8, u8),
}

#[derive(Serialize)]
pub enum OtherNotLast {
    #[vorna(other)]
    A,
    B,
}

#[derive(Serialize)]
#[vorna(untagged)]
pub enum OtherInUntagged {
    A,
    #[vorna(other)]
    B,
}

#[derive(Serialize)]
pub enum OtherOnNewtype {
    #[vorna(other)]
    A(u8),
}

#[derive(Serialize)]
pub enum SerializeWithAndSkips {
    #[vorna(serialize_with = "f", skip_serializing)]
    A,
    #[vorna(serialize_with = "f")]
    B(#[vorna(skip_serializing)] u8, #[vorna(skip_serializing_if = "p")] u8),
}

#[derive(Serialize)]
#[vorna(tag = "kind")]
pub enum InternalTagConflict {
    A { kind: u8 },
    B { kind: u8 },
}

#[derive(Serialize)]
#[vorna(tag = "kind")]
pub enum InternalTagConflictThroughAlias {
    A {
        #[vorna(alias = "kind")]
        other_name: u8,
    },
}

#[derive(Serialize)]
#[vorna(tag = "t", content = "t")]
pub enum AdjacentTagConflict {
    A,
}

#[derive(Serialize)]
pub enum FlattenInNewtypeVariant {
    A(#[vorna(flatten)] u8),
}

// The checks of identifier enums run before the derive refuses them.
#[derive(Serialize)]
#[vorna(field_identifier)]
pub enum FieldIdentifierShapes {
    A,
    B(String),
    C { x: u8 },
    D(u8, u8),
    #[vorna(other)]
    E,
}

#[derive(Serialize)]
#[vorna(variant_identifier)]
pub enum VariantIdentifierShapes {
    A(u8),
    #[vorna(other)]
    B,
}

// `with` sets both functions and `skip` both skips: one error per side.
#[derive(Serialize)]
pub enum DeserializeWithAndSkips {
    #[vorna(deserialize_with = "f", skip_deserializing)]
    A,
    #[vorna(with = "m")]
    B(#[vorna(skip)] u8, u8),
    #[vorna(other)]
    C,
}

// Skipped when serializing, the field still conflicts through its
// deserialize name.
#[derive(Serialize)]
#[vorna(tag = "kind")]
pub enum InternalTagConflictWhenDeserialized {
    A {
        #[vorna(skip_serializing)]
        kind: u8,
    },
}

#[derive(Serialize)]
#[vorna(tag = "kind")]
pub enum InternalTagConflictThroughDeserializeName {
    A {
        #[vorna(rename(deserialize = "kind"))]
        other_name: u8,
    },
}

// No conflict: a field never serialized nor deserialized, and an untagged
// variant.
#[derive(Serialize)]
#[vorna(tag = "kind")]
pub enum InternalTagNoConflict {
    A {
        #[vorna(skip)]
        kind: u8,
    },
    #[vorna(untagged)]
    B { kind: u8 },
}
