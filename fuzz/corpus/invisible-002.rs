#[derive(Serialize, Deserialize)]
#[vorna(rename_all = "camelCase")]
pub struct Outer<const N: usize, T: $(Default)>($(pub [T; N]), $(PhantomData<T>));
