# [ derive ( Serialize ) ] # [ vorna ( rename = "U" ) ] struct RenamedUnit ;
