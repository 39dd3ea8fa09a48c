# [ derive ( Deserialize , Debug , PartialEq ) ] struct Defaulted < T = u8 > { a : T , }
