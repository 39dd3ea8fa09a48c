# [ doc = " The fallthrough variant\'s field may be of a generic type." ] # [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( field_identifier ) ] enum Generic < T > { Id , Unknown ( T ) , }
