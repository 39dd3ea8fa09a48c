// What the Deserialize derive itself refuses, after the attribute errors.
use vorna_derive::Deserialize;

#[derive(Deserialize)]
pub struct Unsized {
    pub len: usize,
    pub data: [u8],
}

#[derive(Deserialize)]
pub struct NamedDe<'de> {
    pub name: &'de str,
}

#[derive(Deserialize)]
pub struct Both<'de> {
    pub name: &'de str,
    pub data: [u8],
}

#[derive(Deserialize)]
#[vorna(bogus)]
pub struct AttributeFirst<'de> {
    pub name: &'de str,
}

// A field borrowing 'static makes the deserializer lifetime 'static: the
// item's own 'de is then an ordinary parameter.
#[derive(Deserialize)]
pub struct StaticForm<'de> {
    pub name: &'static str,
    pub other: std::marker::PhantomData<&'de ()>,
}
