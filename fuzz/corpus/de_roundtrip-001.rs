# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Unit ;
