# [ derive ( Serialize ) ] # [ vorna ( tag = "t" ) ] pub enum InternalTagWithTupleVariants { A ( u8 , u8 ) , B ( u8 , u8 ) , }
