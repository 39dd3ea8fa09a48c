# [ allow ( non_camel_case_types ) ] # [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] enum r#enum { r#loop , r#while ( u8 ) , r#impl { r#where : u8 } , }
