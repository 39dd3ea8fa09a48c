# [ derive ( Serialize ) ] # [ vorna ( tag = "kind" ) ] pub enum InternalTagConflict { A { kind : u8 } , B { kind : u8 } , }
