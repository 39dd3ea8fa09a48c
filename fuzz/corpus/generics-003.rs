# [ derive ( Serialize ) ] struct OnlyWith < T > { # [ vorna ( serialize_with = "len_of" ) ] a : Vec < T >, }
