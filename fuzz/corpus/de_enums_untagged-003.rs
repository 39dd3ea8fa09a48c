# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged , expecting = "a number or a name" ) ] enum Expecting { Number ( u8 ) , Name ( String ) , }
