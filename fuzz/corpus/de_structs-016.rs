# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( default ) ] struct ContainerDefault { a : u8 , b : String , # [ vorna ( default = "five" ) ] c : u8 , }
