# [ derive ( Serialize ) ] struct Rgb ( u8 , u8 , u8 ) ;
