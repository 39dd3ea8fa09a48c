# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] enum UntaggedWithMarked { Number ( u8 ) , # [ vorna ( untagged ) ] Text ( String ) , }
