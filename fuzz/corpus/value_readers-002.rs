# [ derive ( Serialize ) ] # [ vorna ( tag = "t"x ) ] pub enum Suffix { A , }
