# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct Strict { a : u8 , # [ vorna ( alias = "a_b" ) ] b : u8 , # [ vorna ( skip_deserializing ) ] c : u8 , }
