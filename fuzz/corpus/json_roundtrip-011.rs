# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] enum RecordKind < 'a > { Person { first : & 'a str } , Place ( Address < 'a > ) , }
