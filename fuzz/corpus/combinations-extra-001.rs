#[derive(Serialize, Deserialize)]
#[vorna(transparent, default = "Tagged::new")]
struct Tagged<T> { #[vorna(skip_deserializing)] tag: u8, inner: T }
