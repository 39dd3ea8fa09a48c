# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Tuple ( u8 , i16 , bool ) ;
