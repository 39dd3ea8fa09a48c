# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] pub struct TransparentTwoFields { pub a : u8 , pub b : u8 , }
