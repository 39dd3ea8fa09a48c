# [ derive ( Serialize ) ] # [ vorna ( into = "a\"b\\c\n" ) ] pub struct EscapedValueInMessage { pub a : u8 , }
