# [ derive ( Serialize ) ] struct Meters ( f64 ) ;
