# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct OnlySkipped < T > { # [ vorna ( skip_serializing ) ] a : T , b : u8 , }
