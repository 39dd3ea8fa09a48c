# [ derive ( :: vorna_derive :: Deserialize , :: std :: fmt :: Debug , :: std :: cmp :: PartialEq ) ] # [ vorna ( field_identifier ) ] pub enum DeKey { A , # [ vorna ( other ) ] Other , }
