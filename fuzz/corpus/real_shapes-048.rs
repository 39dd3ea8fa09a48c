# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" ) ] pub enum Adjacent { Some ( u8 ) , None , Err { e : u8 } , }
