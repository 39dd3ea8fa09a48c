# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( default = "Generic::new" ) ] struct Generic < T > { a : Vec < T >, b : u8 , }
