# [ derive ( Serialize ) ] # [ vorna ( tag = "t" ) ] pub struct TagOnTupleStruct ( pub u8 , pub u8 ) ;
