# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] struct TransparentTuple ( u8 ) ;
