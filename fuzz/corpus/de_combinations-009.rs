# [ derive ( Deserialize , Debug , PartialEq ) ] struct DefaultPaths { # [ vorna ( default = "Vec::new" ) ] a : Vec < u8 >, # [ vorna ( default = "Default::default" ) ] b : String , }
