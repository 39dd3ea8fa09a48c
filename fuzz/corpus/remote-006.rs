# [ doc = " The mirror knows two of the three variants of a non-exhaustive enum." ] # [ derive ( Serialize ) ] # [ vorna ( remote = "Level" ) ] # [ non_exhaustive ] enum LevelDef { Low , High , }
