# [ derive ( vorna_derive :: Serialize ) ] pub struct HoldsRange { # [ vorna ( with = "RangeDef" ) ] pub range : std :: ops :: Range < u8 >, }
