# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Plain < T , U > { a : Vec < U >, b : T , }
