# [ derive ( Deserialize , Debug , PartialEq ) ] struct List ( Vec < Self > ) ;
