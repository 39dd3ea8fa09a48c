# [ derive ( Clone , Serialize ) ] # [ vorna ( into = "String" ) ] struct Name { first : & 'static str , last : & 'static str , }
