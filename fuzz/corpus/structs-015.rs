# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct AllSkipped { # [ vorna ( skip_serializing ) ] a : Opaque , }
