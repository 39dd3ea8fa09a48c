#[derive(Serialize, Deserialize)]
#[vorna(transparent, default)]
struct Meters { value: f64, #[vorna(skip)] unit: PhantomData<u8> }
