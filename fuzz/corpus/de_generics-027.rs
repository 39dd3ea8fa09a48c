# [ derive ( Deserialize , Debug , PartialEq ) ] struct StaticRef { name : & 'static str , n : u8 , }
