# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct EmptyTuple () ;
