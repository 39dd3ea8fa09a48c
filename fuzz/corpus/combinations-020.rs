# [ derive ( Serialize ) ] # [ repr ( packed , C ) ] struct PackedFirst ( u8 , u32 ) ;
