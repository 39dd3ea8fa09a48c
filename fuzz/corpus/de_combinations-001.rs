# [ derive ( Deserialize , Debug , PartialEq ) ] struct Wrapper < T > ( T ) ;
