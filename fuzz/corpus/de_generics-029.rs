# [ derive ( Deserialize , Debug , PartialEq ) ] struct StaticNewtype ( & 'static str ) ;
