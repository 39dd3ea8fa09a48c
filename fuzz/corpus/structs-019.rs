# [ derive ( Serialize ) ] struct OnlyPredicate { # [ vorna ( skip_serializing_if = "Vec::is_empty" ) ] items : Vec < u8 >, }
