# [ derive ( Deserialize , Debug , PartialEq ) ] # [ allow ( dead_code ) ] enum SkippedOther { Known , # [ vorna ( other , skip_deserializing ) ] Unknown , }
