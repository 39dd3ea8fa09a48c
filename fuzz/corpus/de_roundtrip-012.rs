# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Other { e : u8 , }
