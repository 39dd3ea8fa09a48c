# [ allow ( non_camel_case_types ) ] # [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct r#match { r#type : String , r#fn : u32 , r#async : Option < bool >, r#struct : r#enum , }
