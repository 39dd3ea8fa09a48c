# [ derive ( Serialize ) ] # [ deprecated = "use something else" ] struct Deprecated { a : u8 , }
