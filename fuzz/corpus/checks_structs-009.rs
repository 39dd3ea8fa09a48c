# [ derive ( Serialize ) ] # [ vorna ( from = "u8" , try_from = "u8" ) ] pub struct FromAndTryFrom { pub a : u8 , }
