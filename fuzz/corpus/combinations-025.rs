# [ derive ( Serialize ) ] # [ vorna ( tag = "q\"t" ) ] enum EscapedInternal { A { x : u8 } , B , C ( BTreeMap < u8 , u8 > ) , }
