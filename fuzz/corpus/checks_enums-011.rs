# [ derive ( Serialize ) ] # [ vorna ( variant_identifier ) ] pub enum VariantIdentifierShapes { A ( u8 ) , # [ vorna ( other ) ] B , }
