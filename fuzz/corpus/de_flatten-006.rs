# [ derive ( Deserialize , Debug , PartialEq , Default ) ] struct NotRead { b : u8 , }
