# [ derive ( Serialize ) ] struct Counter ;
