# [ derive ( Serialize ) ] # [ vorna ( tag = "kind" ) ] pub enum InternalTagConflictThroughAlias { A { # [ vorna ( alias = "kind" ) ] other_name : u8 , } , }
