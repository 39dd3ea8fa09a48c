# [ derive ( Serialize ) ] pub struct FlattenInNewtype ( # [ vorna ( flatten ) ] pub u8 ) ;
