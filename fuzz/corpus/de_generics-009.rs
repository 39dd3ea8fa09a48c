# [ doc = " A field default of type `T` needs both `Deserialize` and `Default`." ] # [ derive ( Deserialize , Debug , PartialEq ) ] struct FieldDefault < T > { # [ vorna ( default ) ] a : T , }
