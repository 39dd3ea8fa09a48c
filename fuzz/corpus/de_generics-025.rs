# [ derive ( Deserialize , Debug , PartialEq ) ] struct BorrowedTuple < 'a > ( & 'a str , # [ vorna ( borrow ) ] Cow < 'a , [ u8 ] > ) ;
