# [ derive ( vorna_derive :: Serialize ) ] # [ vorna ( remote = "std::ops::Range" ) ] pub ( in crate :: restricted ) struct RangeDef < Idx > { pub start : Idx , pub end : Idx , }
