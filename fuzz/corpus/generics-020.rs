# [ derive ( Serialize ) ] # [ vorna ( crate = "crate::runtime" ) ] struct CustomPath { a : u8 , }
