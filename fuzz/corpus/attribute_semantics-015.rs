# [ derive ( Debug , PartialEq ) ] struct Both < 'a , 'b > { first : & 'a str , second : & 'b str , }
