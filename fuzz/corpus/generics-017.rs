# [ derive ( Serialize ) ] enum GenericFlatten < 'x , T , const N : usize = 1 > { V { # [ vorna ( flatten ) ] inner : & 'x T , n : [ u8 ; N ] , } , }
