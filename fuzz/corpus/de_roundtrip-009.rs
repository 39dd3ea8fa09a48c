# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct With { # [ vorna ( with = "text" ) ] a : u32 , b : u8 , # [ vorna ( with = "text" ) ] c : u32 , }
