# [ derive ( Deserialize , Debug , PartialEq ) ] enum Empty {}
