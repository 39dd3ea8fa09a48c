# [ derive ( Serialize ) ] pub enum UntaggedFirst { # [ vorna ( untagged ) ] A ( u8 ) , B , # [ vorna ( untagged ) ] C ( u8 ) , }
