# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct StrictOne { a : u8 , }
