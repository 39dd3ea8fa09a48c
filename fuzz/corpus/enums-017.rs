# [ doc = " `Self` in variant fields names the enum." ] # [ derive ( Serialize ) ] enum Tree { Leaf ( u8 ) , Node ( Box < Self >, Box < Tree > ) , }
