# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( from = "u8" ) ] struct FromU8 { doubled : u16 , }
