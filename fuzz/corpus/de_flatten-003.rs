# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct StrictWithMap { a : u8 , # [ vorna ( flatten ) ] rest : HashMap < String , u8 >, }
