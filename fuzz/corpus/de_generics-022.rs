# [ derive ( Deserialize , Debug , PartialEq ) ] struct TwoLifetimes < 'a , 'b : 'a > { a : & 'a str , b : & 'b str , # [ vorna ( borrow = "'b" ) ] c : Cow < 'b , str >, }
