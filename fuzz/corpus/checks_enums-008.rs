# [ derive ( Serialize ) ] # [ vorna ( tag = "t" , content = "t" ) ] pub enum AdjacentTagConflict { A , }
