# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct StrictAllSkipped { # [ vorna ( skip_deserializing ) ] a : u8 , }
