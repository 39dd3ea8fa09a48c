# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] struct TransparentWith { # [ vorna ( serialize_with = "as_text" ) ] a : u32 , }
