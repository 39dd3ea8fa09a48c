# [ derive ( Serialize ) ] # [ repr ( align ( 8 ) ) ] struct Aligned { a : String , }
