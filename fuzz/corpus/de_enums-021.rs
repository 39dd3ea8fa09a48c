# [ derive ( Deserialize , Debug , PartialEq ) ] enum Code { First = 10 , Second = 20 , }
