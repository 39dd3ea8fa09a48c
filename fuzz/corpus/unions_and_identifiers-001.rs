# [ derive ( Serialize ) ] # [ vorna ( untagged ) ] pub union UnionWithAttributeError { pub a : u8 , }
