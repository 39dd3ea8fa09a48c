# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( default = "Origin::new" ) ] struct Origin { x : i32 , y : i32 , }
