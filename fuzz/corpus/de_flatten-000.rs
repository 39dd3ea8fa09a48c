# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Flattened { a : u8 , # [ vorna ( flatten ) ] inner : Inner , # [ vorna ( flatten ) ] extra : BTreeMap < String , u8 >, d : u8 , }
