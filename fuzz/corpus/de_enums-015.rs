# [ derive ( Deserialize , Debug , PartialEq ) ] # [ allow ( dead_code ) ] enum AllSkipped { # [ vorna ( skip_deserializing ) ] A , # [ vorna ( skip_deserializing ) ] B ( u8 ) , }
