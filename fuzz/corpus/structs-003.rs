# [ derive ( Serialize ) ] struct EmptyTuple () ;
