# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Address < 'a > { street : & 'a str , }
