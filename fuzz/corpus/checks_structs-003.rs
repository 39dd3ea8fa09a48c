# [ derive ( Serialize ) ] pub struct FlattenInTuple ( # [ vorna ( flatten ) ] pub u8 , pub u8 ) ;
