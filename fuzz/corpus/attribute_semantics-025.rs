# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] enum InternalWith { Named { # [ vorna ( with = "as_text" ) ] n : u8 , } , }
