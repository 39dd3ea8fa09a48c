# [ derive ( Serialize ) ] # [ vorna ( crate = "crate::reexport::nested::runtime" , tag = "t" ) ] enum ThroughNestedReexport { A { x : u8 } , }
