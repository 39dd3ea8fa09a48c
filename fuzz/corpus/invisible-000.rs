#[derive(Serialize, Deserialize)]
struct Wrapped<'a, T> {
    plain: $(Option<T>),
    #[vorna(borrow)]
    text: $(&'a str),
    boxed: $(Box<$(dyn Send + 'a)>),
}
