# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] enum Loose < 'a > { Word ( & 'a str ) , Pair { key : & 'a str , value : & 'a str } , }
