# [ derive ( Serialize ) ] # [ vorna ( remote = "Meters" ) ] struct MetersDef ( f64 ) ;
