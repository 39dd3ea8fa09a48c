# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] # [ allow ( dead_code ) ] struct Transparent { # [ vorna ( skip_serializing ) ] _a : Opaque , b : u16 , c : PhantomData < Opaque >, }
