# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier ) ] enum WithBorrowedName < 'a > { Id , Name ( & 'a str ) , }
