# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" , rename_all = "lowercase" ) ] enum Message { Ping , Text ( String ) , Move { x : i8 , y : i8 } , }
