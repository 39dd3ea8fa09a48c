# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier ) ] enum WithName { Id , Name ( String ) , }
