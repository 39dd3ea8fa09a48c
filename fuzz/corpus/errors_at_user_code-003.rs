# [ derive ( Serialize ) ] pub enum PredicateInVariant { Tuple ( u8 , # [ vorna ( skip_serializing_if = "wrong_predicate" ) ] u8 ) , }
