# [ derive ( Deserialize , Debug , PartialEq ) ] struct FlattenWith { a : u8 , # [ vorna ( flatten , deserialize_with = "count_entries" ) ] others : usize , }
