# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub struct Trivial where u8 : Copy , { pub a : u8 , }
