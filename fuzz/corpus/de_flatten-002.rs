# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( deny_unknown_fields ) ] struct StrictTwo { a : u8 , # [ vorna ( flatten ) ] inner : Inner , # [ vorna ( flatten ) ] other : Other , }
