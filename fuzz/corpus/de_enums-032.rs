# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] pub enum Untagged < T > { Unit , Newtype ( T ) , Tuple ( u8 , u8 ) , Struct { a : u8 } , }
