# [ derive ( Serialize ) ] struct Broken { x : }
