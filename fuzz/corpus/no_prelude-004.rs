# [ derive ( Serialize ) ] pub struct Flattened { pub a : u32 , # [ vorna ( flatten ) ] pub named : Named < u8 >, }
