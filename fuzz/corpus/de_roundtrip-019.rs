# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct MaybeNewtype ( Option < u8 > ) ;
