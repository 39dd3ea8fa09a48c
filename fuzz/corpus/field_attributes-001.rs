# [ derive ( Serialize ) ] pub struct Borrowing < 'a > { # [ vorna ( borrow ) ] pub n : u32 , # [ vorna ( borrow = "'a + 'b" ) ] pub x : & 'a str , }
