# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( expecting = "nothing at all" ) ] struct ExpectingUnit ;
