# [ derive ( Serialize ) ] # [ vorna ( from = "u8" ) ] # [ allow ( dead_code ) ] struct ConvertedOnTheWayIn { a : u8 , }
