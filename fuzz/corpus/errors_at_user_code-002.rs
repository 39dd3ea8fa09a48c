# [ derive ( Serialize ) ] pub struct PredicateOfAnotherType { # [ vorna ( skip_serializing_if = "wrong_predicate" ) ] pub a : u8 , }
