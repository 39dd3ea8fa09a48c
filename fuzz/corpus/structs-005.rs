# [ derive ( Serialize ) ] struct EmptyBraces {}
