# [ doc = " What a remote `Meters` is made from." ] # [ derive ( Deserialize , Debug , PartialEq ) ] struct Centimeters ( u64 ) ;
