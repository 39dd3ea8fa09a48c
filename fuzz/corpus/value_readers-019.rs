# [ derive ( Serialize ) ] pub struct SameKeywordThreeTimes { # [ vorna ( serialize_with = "f" , serialize_with = "g" , serialize_with = "h" ) ] pub a : u8 , }
