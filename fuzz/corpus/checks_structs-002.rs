# [ derive ( Serialize ) ] pub struct GetterWithoutRemote { # [ vorna ( getter = "get" ) ] pub a : u8 , }
