# [ derive ( Serialize ) ] # [ vorna ( content = "c" ) ] pub struct ContentOnStruct { pub a : u8 , }
