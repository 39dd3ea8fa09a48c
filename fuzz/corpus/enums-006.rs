# [ derive ( Serialize ) ] # [ vorna ( tag = "t" ) ] enum InternalWithUntagged { Tagged { x : u8 , } , # [ vorna ( untagged ) ] Bare ( u8 ) , }
