# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" ) ] pub enum Adjacent { Unit , Newtype ( :: std :: option :: Option < u8 > ) , Struct { a : u8 } , }
