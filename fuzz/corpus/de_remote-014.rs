# [ derive ( Deserialize ) ] struct Wrap ( # [ vorna ( with = "MetersDef" ) ] Meters ) ;
