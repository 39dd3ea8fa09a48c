# [ derive ( Serialize ) ] # [ vorna ( default ) ] struct Unit ;
