# [ derive ( Serialize ) ] # [ vorna ( r#rename = "x" ) ] pub struct RawKeyword { pub a : u8 , }
