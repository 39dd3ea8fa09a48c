# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub struct BoundingBox < T > ( pub Point < T >, pub Point < T > ) ;
