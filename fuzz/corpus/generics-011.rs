# [ derive ( Serialize ) ] struct Borrowed < 'a > { name : & 'a str , bytes : & 'a [ u8 ] , # [ vorna ( borrow ) ] cow : Cow < 'a , str >, maybe : Option <& 'a str >, }
