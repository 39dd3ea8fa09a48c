# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ allow ( deprecated ) ] struct HoldsDeprecated { a : Deprecated , }
