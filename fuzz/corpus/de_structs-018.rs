# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( default ) ] struct TupleDefault ( u8 , # [ vorna ( default = "five" ) ] u8 , u8 ) ;
