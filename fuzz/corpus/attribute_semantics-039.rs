# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] enum InternalSkippedNewtype { Gone ( # [ vorna ( skip_deserializing ) ] u8 ) , Kept ( u8 ) , }
