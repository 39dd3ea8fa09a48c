# [ derive ( Serialize ) ] # [ vorna ( foo :: bar ) ] pub struct UnknownPath { pub a : u8 , }
