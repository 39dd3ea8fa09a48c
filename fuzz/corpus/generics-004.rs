# [ derive ( Serialize ) ] struct OnlyPhantom < T > { a : u8 , b : PhantomData < T >, c : std :: marker :: PhantomData < fn ( T ) >, }
