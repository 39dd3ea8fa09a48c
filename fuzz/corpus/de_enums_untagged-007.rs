# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] enum Either < L , R > { Left ( L ) , Right ( R ) , }
