# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub enum List < T > { Nil , Cons ( T , Box < Self > ) , }
