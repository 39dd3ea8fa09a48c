# [ derive ( Serialize ) ] pub struct BadExprPath { # [ vorna ( serialize_with = "not a path" ) ] pub a : u8 , }
