# [ derive ( Serialize ) ] struct Lifetimes < 'a , 'b : 'a , T : ? Sized + 'a > where T : Debug , { a : & 'a T , b : & 'b str , }
