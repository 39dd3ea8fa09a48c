# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "kind" ) ] enum Shape { Circle { r : u8 } , Square { side : u8 } , }
