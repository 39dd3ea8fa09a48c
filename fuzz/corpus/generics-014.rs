# [ derive ( Serialize ) ] struct Array < const N : usize > { a : [ u8 ; N ] , }
