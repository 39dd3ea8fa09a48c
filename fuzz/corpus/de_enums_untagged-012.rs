# [ derive ( Deserialize , Debug , PartialEq ) ] enum AllMarked { # [ vorna ( untagged ) ] Number ( u8 ) , # [ vorna ( untagged ) ] Text ( String ) , }
