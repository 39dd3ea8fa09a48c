# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] enum Untagged { Pair ( u8 , u8 ) , Named { a : u8 } , }
