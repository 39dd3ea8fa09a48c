# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct EmptyBraces {}
