# [ derive ( Serialize ) ] # [ vorna ( expecting = 1 ) ] pub struct ExpectingNotAString { pub a : u8 , }
