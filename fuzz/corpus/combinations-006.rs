# [ derive ( Serialize ) ] # [ allow ( non_camel_case_types ) ] struct r#loop { r#type : u8 , # [ vorna ( rename = "kind" ) ] r#enum : u8 , }
