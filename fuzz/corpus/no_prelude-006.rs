# [ derive ( Serialize , :: std :: clone :: Clone ) ] # [ vorna ( into = "u32" ) ] pub struct Converted { pub value : u32 , }
