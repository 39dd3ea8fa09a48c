# [ derive ( Serialize ) ] pub enum OtherOnNewtype { # [ vorna ( other ) ] A ( u8 ) , }
