# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] pub enum Internal { Unit , Struct { a : u8 } , Skipped ( # [ vorna ( skip_deserializing ) ] u8 ) , }
