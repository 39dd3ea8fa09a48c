# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct AllSkippedTuple ( # [ vorna ( skip_serializing ) ] Opaque , # [ vorna ( skip ) ] Opaque ) ;
