# [ derive ( Serialize ) ] # [ vorna ( variant_identifier ) ] pub struct VariantIdentifierOnStruct { pub a : u8 , }
