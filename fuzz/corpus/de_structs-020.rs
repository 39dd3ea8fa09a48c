# [ derive ( Deserialize , Debug , PartialEq ) ] struct Optional { a : Option < u8 >, b : Option < Option < u8 >>, # [ vorna ( deserialize_with = "Option::deserialize" ) ] c : Option < u8 >, }
