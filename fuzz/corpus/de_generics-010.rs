# [ doc = " The container default asks `Default` of the whole type." ] # [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( default ) ] struct ContainerDefault < T > { a : T , b : u8 , }
