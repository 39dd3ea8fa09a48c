# [ derive ( Serialize ) ] # [ vorna ( from = "u8"x ) ] pub struct SuffixedType { pub a : u8 , }
