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
