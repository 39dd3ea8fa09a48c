# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub enum Migration { # [ deprecated ] Old , New ( u8 ) , }
