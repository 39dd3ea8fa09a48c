# [ doc = " A unit of length that may not be negative." ] # [ derive ( Deserialize ) ] struct SignedCentimeters ( i64 ) ;
