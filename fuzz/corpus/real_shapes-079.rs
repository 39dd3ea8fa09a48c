# [ derive ( Serialize , Deserialize , Debug , PartialEq , Default ) ] pub struct Profile { # [ vorna ( default ) ] pub bot : bool , # [ vorna ( default ) ] pub locale : Option < String >, }
