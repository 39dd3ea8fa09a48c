# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "kind" ) ] enum Ledger { Entry { id : u128 , delta : i128 } , }
