# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( rename = "T2" ) ] struct RenamedTuple ( u8 , u8 ) ;
