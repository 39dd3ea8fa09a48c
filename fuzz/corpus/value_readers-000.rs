# [ derive ( Serialize ) ] # [ vorna ( tag = 1 ) ] pub enum NotAString { A , }
