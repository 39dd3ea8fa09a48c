# [ derive ( Deserialize ) ] # [ vorna ( remote = "Meters" , from = "Centimeters" ) ] struct MetersFromCentimeters ( f64 ) ;
