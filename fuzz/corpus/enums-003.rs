# [ derive ( Serialize ) ] # [ vorna ( tag = "t" , content = "c" ) ] enum Adjacent { Unit , Newtype ( u8 ) , Tuple ( u8 , u16 ) , Struct { a : u8 } , EmptyTuple () , }
