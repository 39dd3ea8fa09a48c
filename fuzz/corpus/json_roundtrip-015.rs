# [ derive ( Deserialize , Debug ) ] # [ vorna ( untagged ) ] # [ allow ( dead_code ) ] enum Id { Num ( u64 ) , Name ( String ) , }
