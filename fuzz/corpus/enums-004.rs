# [ derive ( Serialize ) ] # [ vorna ( untagged ) ] enum Untagged { Unit , Newtype ( u8 ) , Tuple ( u8 , u16 ) , Struct { a : u8 } , }
