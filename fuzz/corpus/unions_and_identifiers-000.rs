# [ derive ( Serialize ) ] pub union Union { pub a : u8 , }
