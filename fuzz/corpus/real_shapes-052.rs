# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub struct Two ( pub u8 , pub std :: option :: Option < u8 > ) ;
