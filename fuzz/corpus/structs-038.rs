# [ derive ( Serialize ) ] # [ repr ( packed ) ] # [ vorna ( transparent ) ] struct PackedTransparent { a : u32 , }
