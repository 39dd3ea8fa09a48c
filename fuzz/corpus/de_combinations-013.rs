# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct DenyWithOptional { a : u8 , # [ vorna ( flatten ) ] o : Option < Inner >, }
