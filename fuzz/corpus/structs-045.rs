# [ doc = " Identifiers beyond ASCII: the rules change only ASCII letters." ] # [ derive ( Serialize ) ] # [ vorna ( rename_all = "UPPERCASE" ) ] struct Größe { länge : u8 , 名前 : u8 , }
