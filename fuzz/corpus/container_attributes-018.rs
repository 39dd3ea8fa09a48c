# [ derive ( Serialize ) ] # [ vorna ( untagged = "x" , rename = "y" ) ] pub enum FlagWithValue { A , }
