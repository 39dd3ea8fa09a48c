# [ derive ( Serialize ) ] # [ vorna ( bound = "T Clone" ) ] pub struct BadPredicates < T > { pub a : T , }
