# [ derive ( Serialize ) ] pub enum OtherNotLast { # [ vorna ( other ) ] A , B , }
