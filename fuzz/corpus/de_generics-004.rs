# [ derive ( Deserialize , Debug , PartialEq ) ] struct OnlySkipped < T > { # [ vorna ( skip_deserializing ) ] a : T , b : u8 , }
