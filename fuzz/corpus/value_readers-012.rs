# [ derive ( Serialize ) ] # [ vorna ( rename ( deserialize = "a" , deserialize = "b" ) ) ] pub struct ContainerDeserializeNameTwice { pub a : u8 , }
