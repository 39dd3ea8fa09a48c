# [ derive ( Serialize ) ] struct Entry { k : u8 , }
