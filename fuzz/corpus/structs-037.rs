# [ derive ( Serialize ) ] # [ repr ( packed ) ] struct PackedNewtype ( u64 ) ;
