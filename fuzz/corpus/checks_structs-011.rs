# [ derive ( Serialize ) ] # [ vorna ( transparent , from = "u8" , try_from = "u16" ) ] pub struct TransparentWithFromAndTryFrom { pub a : u8 , }
