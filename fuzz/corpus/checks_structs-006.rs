# [ derive ( Serialize ) ] # [ vorna ( transparent ) ] pub struct TransparentAllSkipped { # [ vorna ( skip_serializing ) ] pub a : u8 , pub b : std :: marker :: PhantomData < u8 >, }
