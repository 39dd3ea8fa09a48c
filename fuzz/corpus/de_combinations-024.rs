# [ derive ( Deserialize , Debug , PartialEq ) ] struct ManyFields { f0 : u8 , f1 : u8 , f2 : u8 , f3 : u8 , f4 : u8 , f5 : u8 , f6 : u8 , f7 : u8 , f8 : u8 , f9 : u8 , f10 : u8 , f11 : u8 , }
