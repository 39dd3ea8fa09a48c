# [ doc = " A raw identifier reads under its name without the prefix." ] # [ derive ( Deserialize , Debug , PartialEq ) ] # [ allow ( non_camel_case_types ) ] struct r#loop { r#fn : u8 , }
