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

pub fn wrong_predicate(_: &u16) -> bool {
    false
}

// A skip predicate is called with a reference to the field: in a struct
// `&self.a`, in a variant the binding itself.
#[derive(Serialize)]
pub struct PredicateOfAnotherType {
    #[vorna(skip_serializing_if = "wrong_predicate")]
    pub a: u8,
}

#[derive(Serialize)]
pub enum PredicateInVariant {
    Tuple(u8, #[vorna(skip_serializing_if = "wrong_predicate")] u8),
}

pub struct NotFromAnything;

impl vorna::Serialize for NotFromAnything {
    fn serialize<S: vorna::Serializer>(&self, s: S) -> Result<S::Ok, S::Error> {
        s.serialize_unit()
    }
}

// The conversion needs `From` of the container.
#[derive(Serialize, Clone)]
#[vorna(into = "NotFromAnything")]
pub struct IntoWithoutFrom {
    pub a: u8,
}
