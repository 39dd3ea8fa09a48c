# [ derive ( Serialize ) ] struct TupleWith ( u8 , # [ vorna ( with = "text" ) ] u32 ) ;
