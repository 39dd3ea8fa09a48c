# [ derive ( Deserialize , Debug , PartialEq ) ] struct FlattenGeneric < T > { # [ vorna ( flatten ) ] t : T , # [ vorna ( flatten ) ] again : Option < T >, }
