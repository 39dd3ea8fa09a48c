# [ derive ( Serialize ) ] # [ vorna ( rename_all ( deserialize = "UPPERCASE" ) ) ] struct RuleOnDeserializeSideOnly { user_id : u8 , }
