# [ doc = " Reads `\'static` input only." ] # [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier ) ] enum WithStaticName { Id , Name ( & 'static str ) , }
