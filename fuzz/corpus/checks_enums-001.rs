# [ derive ( Serialize ) ] pub enum FlattenInTupleVariant { A ( # [ vorna ( flatten ) ] u8 , u8 ) , }
