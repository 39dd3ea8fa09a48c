# [ derive ( Deserialize , Debug , PartialEq ) ] struct NewtypeSkipped ( # [ vorna ( skip_deserializing ) ] u8 ) ;
