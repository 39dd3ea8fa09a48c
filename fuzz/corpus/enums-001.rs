# [ derive ( Serialize ) ] enum External { Unit , Newtype ( u8 ) , Tuple ( u8 , u16 ) , Struct { a : u8 , b : u16 } , EmptyTuple () , EmptyStruct {} , }
