# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] enum InternalPartly < T > { Tagged { value : T , } , # [ vorna ( untagged ) ] Bare ( T ) , }
