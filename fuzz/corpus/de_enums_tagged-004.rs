# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( tag = "t" ) ] enum InternalGeneric < T > { Wrapped ( T ) , Field { value : T } , }
