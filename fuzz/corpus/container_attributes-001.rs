# [ derive ( Serialize ) ] # [ vorna ( non_exhaustive ) ] pub struct NotAVornaKeyword { pub a : u8 , }
