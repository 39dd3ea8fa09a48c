# [ derive ( Serialize ) ] # [ vorna ( rename = "T2" ) ] struct RenamedTuple ( u8 , u8 ) ;
