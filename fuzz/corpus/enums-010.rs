# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] enum TupleFieldSkips { Tuple ( # [ vorna ( skip_serializing ) ] Opaque , u8 , # [ vorna ( skip_serializing_if = "is_zero" ) ] u8 , ) , }
