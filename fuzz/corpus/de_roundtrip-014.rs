# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Generic < T , U > { t : T , u : Vec < U >, }
