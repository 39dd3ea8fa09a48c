# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier ) ] enum WithPosition { Id , Position ( u64 ) , }
