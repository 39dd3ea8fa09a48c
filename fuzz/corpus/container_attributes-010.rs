# [ derive ( Serialize ) ] # [ vorna ( field_identifier , variant_identifier ) ] pub enum BothIdentifiers { A , }
