# [ derive ( Deserialize , Debug , PartialEq ) ] struct OnlyWith < T > { # [ vorna ( deserialize_with = "empty_list" ) ] a : Vec < T >, }
