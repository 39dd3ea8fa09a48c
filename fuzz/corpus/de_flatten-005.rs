# [ derive ( Deserialize , Debug , PartialEq ) ] struct FlattenOptional { a : u8 , # [ vorna ( flatten ) ] inner : Option < Inner >, }
