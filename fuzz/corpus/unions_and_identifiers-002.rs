# [ derive ( Serialize ) ] # [ vorna ( field_identifier ) ] pub enum FieldIdentifier { A , B , }
