# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] enum Overlap { Small ( u8 ) , Big ( u16 ) , Text ( String ) , Fields { a : u8 } , MoreFields { a : u8 , b : u8 } , }
