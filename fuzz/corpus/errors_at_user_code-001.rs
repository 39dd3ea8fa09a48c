# [ derive ( Serialize ) ] pub enum WrongArgument { # [ vorna ( serialize_with = "wrong_argument" ) ] Variant ( u8 ) , Field ( # [ vorna ( serialize_with = "wrong_argument" ) ] u8 ) , }
