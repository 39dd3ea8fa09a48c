# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( from = "u8" ) ] pub ( crate ) struct ShadowedFrom ( pub ( crate ) u8 ) ;
