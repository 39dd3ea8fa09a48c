# [ derive ( Serialize ) ] # [ vorna ( rename () ) ] pub struct EmptyPair { pub a : u8 , }
