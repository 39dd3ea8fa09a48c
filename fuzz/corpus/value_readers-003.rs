# [ derive ( Serialize ) ] # [ vorna ( into = "Vec<" ) ] pub struct BadType { pub a : u8 , }
