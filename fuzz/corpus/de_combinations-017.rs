# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( from = "(u8, u8)" ) ] struct Sum { sum : u16 , }
