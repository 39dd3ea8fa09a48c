# [ derive ( :: vorna_derive :: Deserialize , :: std :: fmt :: Debug , :: std :: cmp :: PartialEq ) ] pub struct DeUnit ;
