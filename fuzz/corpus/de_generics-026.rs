# [ derive ( Deserialize , Debug , PartialEq ) ] struct BorrowedGeneric < 'a , T > { name : & 'a str , value : T , }
