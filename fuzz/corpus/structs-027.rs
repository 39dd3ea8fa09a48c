# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] struct TransparentOfStruct { inner : Point , }
