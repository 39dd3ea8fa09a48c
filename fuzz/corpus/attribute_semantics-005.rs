# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct TupleSkips ( u8 , # [ vorna ( skip_serializing_if = "is_zero" ) ] u8 , # [ vorna ( skip_serializing ) ] u8 , # [ vorna ( skip ) ] u8 , ) ;
