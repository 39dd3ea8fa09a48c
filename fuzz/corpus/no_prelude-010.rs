# [ derive ( Serialize ) ] # [ vorna ( remote = "::remote_helper::Level" ) ] # [ non_exhaustive ] pub enum LevelDef { Low , High , }
