# [ derive ( Serialize ) ] enum BorrowedVariant < 'a > { # [ vorna ( borrow ) ] A ( Cow < 'a , str > ) , B ( & 'a str ) , }
