# [ derive ( Serialize ) ] # [ vorna ( tag = "kind" ) ] pub enum InternalTagNoConflict { A { # [ vorna ( skip ) ] kind : u8 , } , # [ vorna ( untagged ) ] B { kind : u8 } , }
