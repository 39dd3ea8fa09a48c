// A custom serialize function whose signature does not fit is reported at
// the path written in the attribute, for fields and variants alike.
use vorna_derive::Serialize;

pub fn takes_nothing() {}

#[derive(Serialize)]
pub struct WrongArity {
    #[vorna(serialize_with = "takes_nothing")]
    pub a: u8,
}

pub fn wrong_argument<S: vorna::Serializer>(n: &u16, s: S) -> Result<S::Ok, S::Error> {
    s.serialize_u16(*n)
}

#[derive(Serialize)]
pub enum WrongArgument {
    #[vorna(serialize_with = "wrong_argument")]
    Variant(u8),
    Field(#[vorna(serialize_with = "wrong_argument")] u8),
}
