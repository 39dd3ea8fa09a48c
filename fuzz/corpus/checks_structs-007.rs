# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] pub struct TransparentUnit ;
