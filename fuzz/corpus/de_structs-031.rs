# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( expecting = "two levels" ) ] struct ExpectingTuple ( u8 , u8 ) ;
