# [ derive ( Serialize , Deserialize , Debug , PartialEq , Clone ) ] # [ vorna ( from = "Raw<T>" , into = "Raw<T>" ) ] enum Converted < T : Clone > { Empty , Full ( T ) , }
