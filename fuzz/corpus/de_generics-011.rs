# [ derive ( Deserialize , Debug , PartialEq ) ] struct WithWhere < T > where T : Clone , { a : T , }
