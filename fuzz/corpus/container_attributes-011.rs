# [ derive ( Serialize ) ] # [ vorna ( untagged , tag = "t" , content = "c" ) ] pub enum UntaggedTagAndContent { A , }
