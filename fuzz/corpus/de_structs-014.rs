# [ derive ( Deserialize , Debug , PartialEq ) ] struct Aliased { # [ vorna ( alias = "first" , alias = "1st" ) ] a : u8 , # [ vorna ( rename = "bee" , alias = "b" ) ] b : u8 , }
