# [ derive ( Serialize ) ] # [ vorna ( tag = "kind" ) ] pub enum InternalTagConflictWhenDeserialized { A { # [ vorna ( skip_serializing ) ] kind : u8 , } , }
