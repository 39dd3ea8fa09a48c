# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] # [ allow ( dead_code ) ] enum NothingKept { # [ vorna ( skip_deserializing ) ] A ( u8 ) , }
