# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( rename = "Renamed" ) ] struct RenamedFields { # [ vorna ( rename = "b" ) ] a : u8 , r#type : u8 , }
