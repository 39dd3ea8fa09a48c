# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct NewtypeWith ( # [ vorna ( with = "text" ) ] u32 ) ;
