# [ derive ( Serialize ) ] # [ vorna ( variant_identifier , rename = 1 ) ] pub enum VariantIdentifier { A , }
