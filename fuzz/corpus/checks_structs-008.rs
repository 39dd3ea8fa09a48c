# [ derive ( Serialize ) ] # [ vorna ( transparent , into = "u8" ) ] pub enum TransparentEnumWithInto { A , }
