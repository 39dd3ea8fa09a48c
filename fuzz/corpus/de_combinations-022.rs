# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] pub ( crate ) struct ShadowedTuple ( pub ( crate ) u8 , # [ vorna ( default ) ] pub ( crate ) u8 ) ;
