# [ derive ( Serialize ) ] # [ vorna ( tag = "t" ) ] pub enum InternalTagWithEmptyTupleVariant { A () , # [ vorna ( untagged ) ] B ( u8 , u8 ) , }
