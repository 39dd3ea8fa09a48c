# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" , deny_unknown_fields ) ] enum AdjacentStrict { Unit , Newtype ( u8 ) , }
