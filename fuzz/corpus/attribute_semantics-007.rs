# [ derive ( Serialize ) ] # [ vorna ( tag = "t" ) ] enum InternalSkips { Struct { # [ vorna ( skip_serializing_if = "is_zero" ) ] a : u8 , # [ vorna ( skip ) ] b : u8 , } , }
