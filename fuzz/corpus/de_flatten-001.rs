# [ derive ( Deserialize , Debug , PartialEq ) ] struct Other { e : u8 , }
