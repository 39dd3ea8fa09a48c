# [ derive ( Serialize ) ] # [ vorna ( rename_all = "camelCase" ) ] enum UnicodeFirst { Ärger , }
