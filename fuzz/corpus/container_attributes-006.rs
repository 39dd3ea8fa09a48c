# [ derive ( Serialize ) ] # [ vorna ( untagged ) ] pub struct UntaggedOnStruct { pub a : u8 , }
