# [ derive ( Serialize ) ] # [ vorna ( tag = ( "t" ) ) ] pub enum ParenthesizedString { A , }
