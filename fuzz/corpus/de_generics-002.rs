# [ doc = " Deserializable for every `T`: it reads only its number." ] # [ derive ( Debug , PartialEq ) ] struct Id < T > ( u32 , PhantomData < T > ) ;
