# [ derive ( Serialize ) ] pub enum Duplicates { # [ vorna ( skip , skip ) ] A , # [ vorna ( with = "m" , serialize_with = "f" ) ] B ( u8 ) , }
