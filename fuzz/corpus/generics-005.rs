# [ derive ( Serialize ) ] struct Defaulted < T = u8 > { a : T , }
