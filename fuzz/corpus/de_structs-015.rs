# [ derive ( Deserialize , Debug , PartialEq ) ] struct FieldDefaults { # [ vorna ( default ) ] a : u8 , # [ vorna ( default = "five" ) ] b : u8 , c : Option < u8 >, d : String , }
