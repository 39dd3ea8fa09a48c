// Attribute combinations that only the whole struct shows.
use vorna_derive::Serialize;

#[derive(Serialize)]
pub struct DefaultOnTuple(
    #[vorna(default)] pub u8,
    pub u16,
    #[vorna(skip_deserializing)] pub u32,
    pub u64,
);

#[derive(Serialize)]
#[vorna(remote = "Other<T>")]
pub struct RemoteGeneric<T> {
    pub a: T,
}

#[derive(Serialize)]
pub struct GetterWithoutRemote {
    #[vorna(getter = "get")]
    pub a: u8,
}

#[derive(Serialize)]
pub struct FlattenInTuple(#[vorna(flatten)] pub u8, pub u8);

#[derive(Serialize)]
pub struct FlattenInNewtype(#[vorna(flatten)] pub u8);

#[derive(Serialize)]
#[vorna(transparent)]
pub struct TransparentTwoFields {
    pub a: u8,
    pub b: u8,
}

#[derive(Serialize)]
#[vorna(transparent)]
pub struct TransparentAllSkipped {
    #[vorna(skip_serializing)]
    pub a: u8,
    pub b: std::marker::PhantomData<u8>,
}

#[derive(Serialize)]
#[vorna(transparent)]
pub struct TransparentUnit;

#[derive(Serialize)]
#[vorna(transparent, into = "u8")]
pub enum TransparentEnumWithInto {
    A,
}

#[derive(Serialize)]
#[vorna(from = "u8", try_from = "u8")]
pub struct FromAndTryFrom {
    pub a: u8,
}

// The error covers the whole field type.
#[derive(Serialize)]
pub struct DefaultOnTupleBeforeGenericType(#[vorna(default)] pub u8, pub Vec<u8>);

#[derive(Serialize)]
#[vorna(transparent, from = "u8", try_from = "u16")]
pub struct TransparentWithFromAndTryFrom {
    pub a: u8,
}

#[derive(Serialize)]
#[vorna(remote = "Other(T)")]
pub struct RemoteWithParenthesizedArguments<T> {
    pub a: T,
}
