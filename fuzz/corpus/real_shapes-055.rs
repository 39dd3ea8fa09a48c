# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( untagged ) ] pub enum Dependency { Simple ( String ) , Detailed ( DetailedDependency ) , }
