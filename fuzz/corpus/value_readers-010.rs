# [ derive ( Serialize ) ] # [ vorna ( rename_all = "snake" ) ] pub struct UnknownRule { pub a : u8 , }
