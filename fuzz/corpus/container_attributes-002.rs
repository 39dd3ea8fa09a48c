# [ derive ( Serialize ) ] # [ vorna ( rename_all_fields = "lowercase" ) ] pub struct RenameAllFieldsOnStruct { pub a : u8 , }
