# [ derive ( Serialize ) ] # [ vorna ( untagged , tag = "t" ) ] pub enum UntaggedWithTag { A , }
