# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" ) ] pub enum Adj < 'a > { S ( & 'a str ) , C { # [ vorna ( borrow ) ] c : Cow < 'a , str >, } , }
