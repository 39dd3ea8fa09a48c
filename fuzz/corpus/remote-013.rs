# [ doc = " What a remote `Meters` converts into." ] # [ derive ( Serialize ) ] struct Centimeters ( u64 ) ;
