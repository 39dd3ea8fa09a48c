# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" ) ] enum AdjacentPartly < T > { Tagged ( T ) , # [ vorna ( untagged ) ] Bare ( T ) , }
