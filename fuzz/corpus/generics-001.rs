# [ derive ( Serialize ) ] struct Plain < T , U > { a : Vec < U >, b : T , }
