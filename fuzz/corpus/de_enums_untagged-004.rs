# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] enum Nothing {}
