# [ derive ( Deserialize , Debug , PartialEq ) ] struct Marker < T > ( PhantomData < T > ) ;
