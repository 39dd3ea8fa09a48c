# [ derive ( Serialize ) ] # [ vorna ( tag = "type" ) ] struct Tagged { a : u8 , }
