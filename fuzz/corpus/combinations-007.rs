# [ derive ( Serialize ) ] # [ allow ( non_camel_case_types ) ] # [ vorna ( rename_all = "PascalCase" ) ] struct r#async ( u8 , u8 ) ;
