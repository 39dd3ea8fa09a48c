# [ derive ( Deserialize , Debug , PartialEq ) ] struct TupleSkips ( u8 , # [ vorna ( skip_deserializing ) ] u8 , u8 ) ;
