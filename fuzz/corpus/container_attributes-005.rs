# [ derive ( Serialize ) ] # [ vorna ( default = "make" ) ] pub struct DefaultPathOnUnitStruct ;
