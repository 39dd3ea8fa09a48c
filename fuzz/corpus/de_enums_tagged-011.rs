# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" ) ] # [ allow ( dead_code ) ] enum AdjacentAllSkipped { # [ vorna ( skip_deserializing ) ] A ( u8 ) , }
