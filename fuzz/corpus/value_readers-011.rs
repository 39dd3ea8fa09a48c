# [ derive ( Serialize ) ] # [ vorna ( rename_all ( serialize = "Lowercase" , deserialize = "snake-case" ) ) ] pub struct UnknownRuleOnEachSide { pub a : u8 , }
