# [ derive ( Serialize ) ] pub struct Newtype ( pub u32 ) ;
