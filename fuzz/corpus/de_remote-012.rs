# [ derive ( Deserialize ) ] # [ vorna ( remote = "Meters" , try_from = "SignedCentimeters" ) ] struct MetersTryFrom ( f64 ) ;
