# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( variant_identifier ) ] enum Never {}
