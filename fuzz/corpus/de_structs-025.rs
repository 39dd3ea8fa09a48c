# [ derive ( Deserialize , Debug , PartialEq ) ] struct AllSkippedTuple ( # [ vorna ( skip_deserializing ) ] u8 , # [ vorna ( skip_deserializing ) ] Opaque , ) ;
