# [ derive ( Serialize ) ] # [ vorna ( default ) ] pub enum DefaultOnEnum { A , }
