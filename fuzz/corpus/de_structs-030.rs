# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( expecting = "a point as a map or a list" ) ] struct ExpectingPoint { x : i32 , y : i32 , }
