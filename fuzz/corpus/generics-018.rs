# [ derive ( Serialize ) ] struct GenericWith < 'x , T : ToString , const N : usize = 1 > { # [ vorna ( serialize_with = "as_text" ) ] a : & 'x T , b : [ u8 ; N ] , }
