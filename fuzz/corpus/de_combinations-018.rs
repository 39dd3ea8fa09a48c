# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( try_from = "String" ) ] struct Nonempty < T > ( String , PhantomData < T > ) ;
