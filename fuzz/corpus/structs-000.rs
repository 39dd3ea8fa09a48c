# [ derive ( Serialize ) ] struct Unit ;
