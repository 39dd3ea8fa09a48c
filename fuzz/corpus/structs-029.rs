# [ derive ( Clone , Serialize ) ] # [ vorna ( into = "u8" ) ] enum Digit { Zero , One , }
