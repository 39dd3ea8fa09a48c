# [ doc = " Explicit discriminants do not change the variant index, which is the" ] # [ doc = " position." ] # [ derive ( Serialize ) ] enum Code { First = 10 , Second = 20 , }
