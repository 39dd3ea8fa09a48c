# [ derive ( Serialize ) ] pub struct DefaultOnTupleBeforeGenericType ( # [ vorna ( default ) ] pub u8 , pub Vec < u8 > ) ;
