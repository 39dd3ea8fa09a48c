# [ derive ( Serialize ) ] # [ allow ( dead_code ) ] struct FlattenSkipped { a : u8 , # [ vorna ( flatten , skip_serializing ) ] inner : Opaque , }
