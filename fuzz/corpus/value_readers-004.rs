# [ derive ( Serialize ) ] # [ vorna ( remote = "a b" ) ] pub struct BadPath { pub a : u8 , }
