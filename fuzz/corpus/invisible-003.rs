#[derive(Serialize, Deserialize)]
pub struct Pair<T>(pub $(T), #[vorna(skip)] $(Option<$(Vec<T>)>));
