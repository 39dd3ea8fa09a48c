# [ derive ( Serialize , Deserialize , Debug , PartialEq , Clone ) ] # [ vorna ( into = "u16" , try_from = "u16" ) ] struct Even ( u16 ) ;
