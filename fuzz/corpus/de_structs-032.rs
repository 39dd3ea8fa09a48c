# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( expecting = "a level" ) ] struct ExpectingNewtype ( u8 ) ;
