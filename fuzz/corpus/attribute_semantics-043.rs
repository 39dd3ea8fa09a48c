# [ derive ( Deserialize , Debug , PartialEq ) ] struct Keyed < 'a > { # [ vorna ( borrow ) ] keys : Vec < CowKey < 'a >>, }
