# [ derive ( Serialize ) ] # [ vorna ( crate = "reexport::rt" ) ] struct ThroughReexport { a : u8 , }
