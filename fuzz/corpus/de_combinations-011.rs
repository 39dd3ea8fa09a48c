# [ derive ( Deserialize , Debug , PartialEq ) ] struct Inner { b : u8 , }
