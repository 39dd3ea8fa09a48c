# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct FlattenSkipped { a : u8 , # [ vorna ( flatten , skip_deserializing ) ] inner : NotRead , }
