# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] enum Setting { Flag ( bool ) , Level ( u8 ) , # [ vorna ( untagged ) ] Raw ( String ) , }
