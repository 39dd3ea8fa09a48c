# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" , rename = "Outer" ) ] enum RenamedUnit { # [ vorna ( rename = "u" ) ] Unit , }
