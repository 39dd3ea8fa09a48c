# [ derive ( Serialize ) ] pub struct UnknownFieldKeyword { # [ vorna ( other ) ] pub a : u8 , }
