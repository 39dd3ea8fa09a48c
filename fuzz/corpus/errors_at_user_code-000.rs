# [ derive ( Serialize ) ] pub struct WrongArity { # [ vorna ( serialize_with = "takes_nothing" ) ] pub a : u8 , }
