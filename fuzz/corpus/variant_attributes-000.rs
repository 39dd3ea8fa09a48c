# [ derive ( Serialize ) ] pub enum UnknownVariantKeyword { # [ vorna ( flatten , rename = "x" ) ] # [ vorna ( rename = 1 ) ] A , }
