# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , expecting = "a tagged thing" ) ] enum ExpectingInternal { A , }
