# [ derive ( Serialize ) ] # [ vorna ( tag = "kind" ) ] pub enum InternalTagConflictThroughDeserializeName { A { # [ vorna ( rename ( deserialize = "kind" ) ) ] other_name : u8 , } , }
