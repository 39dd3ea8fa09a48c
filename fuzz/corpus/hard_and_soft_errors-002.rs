# [ derive ( Serialize ) ] pub struct MissingEquals { # [ vorna ( rename , qux ) ] pub a : u8 , }
