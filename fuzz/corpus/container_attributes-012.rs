# [ derive ( Serialize ) ] # [ vorna ( content = "c" ) ] pub enum ContentWithoutTag { A , }
