# [ derive ( Serialize ) ] # [ vorna ( rename_all = "SCREAMING-KEBAB-CASE" , tag = "r#type" ) ] enum RawInternal { r#Self_ { r#where_clause : u8 } , }
