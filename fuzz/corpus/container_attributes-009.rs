# [ derive ( Serialize ) ] # [ vorna ( field_identifier ) ] pub struct FieldIdentifierOnStruct { pub a : u8 , }
