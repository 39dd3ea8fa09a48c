# [ derive ( Deserialize , Debug , PartialEq ) ] enum WithWhere < T > where T : Copy , { Value ( T ) , # [ vorna ( bound = "" ) ] Fixed ( u8 ) , }
