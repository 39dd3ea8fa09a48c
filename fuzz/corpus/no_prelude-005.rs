# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] pub struct Transparent { pub value : u32 , }
