# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Named { a : u32 , b : String , c : Option < char >, d : Vec < u8 >, }
