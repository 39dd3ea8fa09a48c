# [ doc = " Converts a clone of the remote value, not of the mirror." ] # [ derive ( Serialize ) ] # [ vorna ( remote = "Meters" , into = "Centimeters" ) ] struct MetersInCentimeters ( f64 ) ;
