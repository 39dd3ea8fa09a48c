# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier , expecting = "a column name" ) ] enum Expecting { A , B , }
