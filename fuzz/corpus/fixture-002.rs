# [ derive ( Serialize ) ] # [ vorna ( rename = "é" , rename = "b" ) ] struct Local ( u8 , u16 ) ;
