# [ derive ( Serialize ) ] struct Inner { b : u8 , c : u8 , }
