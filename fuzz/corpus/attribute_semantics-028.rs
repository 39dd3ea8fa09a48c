# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( rename ( serialize = "TupleOut" , deserialize = "TupleIn" ) ) ] struct SplitTuple ( u8 , u8 ) ;
