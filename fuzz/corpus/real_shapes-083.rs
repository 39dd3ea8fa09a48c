# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub struct Inner < 'a > { pub code : & 'a str , # [ vorna ( borrow ) ] pub why : Cow < 'a , str >, }
