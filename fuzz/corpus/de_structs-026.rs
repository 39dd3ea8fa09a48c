# [ derive ( Deserialize , Debug , PartialEq ) ] struct AllSkipped { # [ vorna ( skip_deserializing ) ] a : u8 , }
