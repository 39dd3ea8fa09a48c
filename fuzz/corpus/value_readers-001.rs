# [ derive ( Serialize ) ] # [ vorna ( rename ( serialize = 1 ) ) ] pub struct NotAStringInPair { pub a : u8 , }
