# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "style" ) ] enum Style { Solid { colour : String } , Dashed , }
