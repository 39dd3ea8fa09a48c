# [ derive ( Serialize ) ] # [ vorna ( crate = "::vorna" , rename = "Absolute" ) ] struct ThroughAbsolutePath ( # [ vorna ( serialize_with = "number_as_text::serialize" ) ] u8 ) ;
