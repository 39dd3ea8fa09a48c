# [ derive ( Serialize ) ] pub struct DefaultOnTuple ( # [ vorna ( default ) ] pub u8 , pub u16 , # [ vorna ( skip_deserializing ) ] pub u32 , pub u64 , ) ;
