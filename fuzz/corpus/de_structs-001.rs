# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Rgb ( u8 , u8 , u8 ) ;
