# [ derive ( Serialize ) ] # [ vorna ( rename ( other = "a" ) ) ] pub struct MalformedPair { pub a : u8 , }
