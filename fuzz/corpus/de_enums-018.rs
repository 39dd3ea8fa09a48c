# [ derive ( Deserialize , Debug , PartialEq ) ] struct Flattened { id : u8 , # [ vorna ( flatten ) ] external : External , # [ vorna ( flatten ) ] shape : Shape , }
