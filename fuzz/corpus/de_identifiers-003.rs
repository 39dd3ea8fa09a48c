# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier ) ] enum WithOther { A , # [ vorna ( alias = "bee" ) ] B , # [ vorna ( other ) ] Other , }
