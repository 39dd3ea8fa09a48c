# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] enum InternalEmpty {}
