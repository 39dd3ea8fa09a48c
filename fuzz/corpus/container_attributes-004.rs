# [ derive ( Serialize ) ] # [ vorna ( default ) ] pub struct DefaultOnUnitStruct ;
