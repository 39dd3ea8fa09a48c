# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( transparent ) ] struct TransparentStatic { s : & 'static str , }
