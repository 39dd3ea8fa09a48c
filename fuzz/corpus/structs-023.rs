# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct NewtypeSkipped ( # [ vorna ( skip_serializing ) ] Opaque ) ;
