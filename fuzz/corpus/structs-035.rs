# [ derive ( Serialize ) ] # [ repr ( packed ) ] struct Packed { a : u8 , b : u32 , # [ vorna ( skip_serializing_if = "is_zero" ) ] c : u8 , }
