# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , deny_unknown_fields , expecting = "a tagged shape" ) ] enum InternalStrict { Struct { a : u8 } , Unit , }
