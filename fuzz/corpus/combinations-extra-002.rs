#[derive(Serialize, Deserialize)]
#[vorna(remote = "other::Packed")]
#[repr(C, packed)]
struct PackedDef { a: u16, #[vorna(getter = "other::Packed::b")] b: u32 }
