# [ derive ( Serialize ) ] # [ vorna ( rename ( serialize = "a" , serialize = "b" ) ) ] pub struct SideTwice { pub a : u8 , }
