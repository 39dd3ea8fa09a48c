# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( variant_identifier ) ] enum Kind { Circle , # [ vorna ( alias = "sq" ) ] Square , }
