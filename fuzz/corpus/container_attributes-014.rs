# [ derive ( Serialize ) ] # [ vorna ( untagged , content = "c" ) ] pub enum UntaggedWithContent { A , }
