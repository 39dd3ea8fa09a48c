# [ derive ( Serialize ) ] # [ repr ( i32 ) ] enum Discriminants { A = 1 << 3 , B = { const X : i32 = 2 ; X } , C = - 1 , }
