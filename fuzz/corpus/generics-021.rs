# [ derive ( Serialize ) ] # [ vorna ( crate = "runtime" , tag = "t" , content = "c" ) ] enum CustomPathEnum { A ( u8 , u8 ) , }
