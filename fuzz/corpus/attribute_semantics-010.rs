# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( transparent ) ] struct TupleLabelled ( # [ vorna ( skip ) ] u8 , Option < u8 > ) ;
