# [ derive ( Serialize ) ] # [ vorna ( tag = "q\"t" ) ] struct EscapedStructTag { x : u8 , }
