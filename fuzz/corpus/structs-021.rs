# [ derive ( Serialize ) ] struct NewtypeWith ( # [ vorna ( serialize_with = "as_text" ) ] u32 ) ;
