# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( transparent ) ] struct TransparentCow < 'a > { # [ vorna ( borrow ) ] s : Cow < 'a , str >, }
