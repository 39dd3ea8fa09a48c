# [ doc = " `Self` in variant fields names the enum." ] # [ derive ( Deserialize , Debug , PartialEq ) ] enum Tree { Leaf , Node ( Box < Self >, Box < Tree > ) , }
