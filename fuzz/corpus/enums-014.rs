# [ derive ( Serialize ) ] enum Empty {}
