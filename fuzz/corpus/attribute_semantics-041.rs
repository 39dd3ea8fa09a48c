# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" ) ] enum AdjacentSkippedNewtype { Gone ( # [ vorna ( skip_deserializing ) ] u8 ) , }
