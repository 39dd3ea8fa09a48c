# [ derive ( Serialize ) ] struct ArrayWithDefault < T , const N : usize = 2 > ( [ T ; N ] , u8 ) ;
