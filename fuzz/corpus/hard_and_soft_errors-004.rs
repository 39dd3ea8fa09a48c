# [ derive ( Serialize ) ] pub struct ValueAfterFlag { # [ vorna ( skip_serializing = "yes" , quux ) ] pub a : u8 , }
