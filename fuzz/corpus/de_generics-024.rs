# [ derive ( Deserialize , Debug , PartialEq ) ] struct BorrowedNewtype < 'a > ( & 'a str ) ;
