# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" , content = "c" , expecting = "an event" ) ] enum AdjacentStatic { Name ( & 'static str ) , Named { name : & 'static str } , }
