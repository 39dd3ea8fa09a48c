# [ derive ( Serialize ) ] # [ vorna ( untagged ) ] pub enum OtherInUntagged { A , # [ vorna ( other ) ] B , }
