# [ derive ( Deserialize ) ] pub struct Unsized { pub len : usize , pub data : [ u8 ] , }
