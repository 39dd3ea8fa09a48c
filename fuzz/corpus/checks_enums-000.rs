# [ derive ( Serialize ) ] pub enum GetterInEnum { A { # [ vorna ( getter = "get" ) ] a : u8 , } , }
