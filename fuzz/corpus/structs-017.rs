# [ derive ( Serialize ) ] struct Predicates { # [ vorna ( skip_serializing_if = "Option::is_none" ) ] a : Option < u8 >, b : u8 , # [ vorna ( skip_serializing_if = "is_zero" ) ] c : u8 , }
