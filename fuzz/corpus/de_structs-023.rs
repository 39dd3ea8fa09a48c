# [ derive ( Deserialize , Debug , PartialEq ) ] struct OneKept ( # [ vorna ( skip_deserializing ) ] u8 , u8 , # [ vorna ( skip_deserializing ) ] Opaque , ) ;
