# [ derive ( :: vorna_derive :: Deserialize , :: std :: fmt :: Debug , :: std :: cmp :: PartialEq ) ] # [ vorna ( variant_identifier ) ] pub enum DeKind { X , Y , }
