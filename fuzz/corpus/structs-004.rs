# [ derive ( Serialize ) ] struct Point { x : i32 , y : i32 , }
