# [ derive ( :: vorna_derive :: Deserialize , :: std :: fmt :: Debug , :: std :: cmp :: PartialEq ) ] pub struct DeNewtype ( # [ vorna ( deserialize_with = "from_text" ) ] pub u32 ) ;
