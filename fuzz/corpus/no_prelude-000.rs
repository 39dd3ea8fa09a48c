# [ derive ( Serialize ) ] pub struct Unit ;
