# [ derive ( Serialize , Deserialize ) ] # [ vorna ( remote = "Meters" ) ] struct MetersDef ( f64 ) ;
