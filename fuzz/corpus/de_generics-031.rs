# [ derive ( Deserialize , Debug , PartialEq ) ] struct StaticInner { t : & 'static str , }
