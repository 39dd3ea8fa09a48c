# [ derive ( Serialize ) ] # [ vorna ( tag = "t" , content = "c" ) ] # [ allow ( dead_code ) ] enum AdjacentWithUntagged { Tagged ( u8 ) , # [ vorna ( untagged ) ] Bare { x : u8 , } , }
