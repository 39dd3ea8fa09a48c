# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( try_from = "i64" ) ] struct Positive ( u32 ) ;
