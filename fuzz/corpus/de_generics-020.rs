# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( crate = "runtime" ) ] struct CustomPathTuple ( u8 , # [ vorna ( default ) ] u8 ) ;
