# [ derive ( Serialize ) ] # [ repr ( C , packed ( 2 ) ) ] struct PackedTuple ( u8 , u64 ) ;
