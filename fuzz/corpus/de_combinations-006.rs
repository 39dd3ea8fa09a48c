# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( default ) ] struct DefaultTuple ( u8 , # [ vorna ( skip_deserializing ) ] u8 ) ;
