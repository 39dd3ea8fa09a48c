# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Inner { b : String , c : Option < u16 >, }
