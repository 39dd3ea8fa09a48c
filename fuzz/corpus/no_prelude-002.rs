# [ derive ( Serialize ) ] pub struct Tuple ( pub u32 , # [ vorna ( skip_serializing_if = "::std::option::Option::is_none" ) ] pub :: std :: option :: Option < u32 >, ) ;
