# [ derive ( Serialize ) ] # [ repr ( packed ) ] pub struct Packed { pub a : u8 , pub b : u32 , }
