# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields , default ) ] struct NothingToRead { # [ vorna ( skip_deserializing ) ] a : u8 , }
