# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct TupleSkips ( # [ vorna ( skip_serializing ) ] Opaque , u8 , # [ vorna ( skip ) ] Opaque , u8 , ) ;
