# [ derive ( Serialize ) ] # [ repr ( packed ) ] struct PackedWith { # [ vorna ( serialize_with = "as_text" ) ] a : u32 , }
