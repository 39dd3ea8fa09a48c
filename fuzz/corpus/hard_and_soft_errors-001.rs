# [ derive ( Serialize ) ] pub struct SoftGoesOn { # [ vorna ( rename = 1 , bar ) ] pub a : u8 , }
