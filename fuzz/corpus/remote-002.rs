# [ derive ( Serialize ) ] # [ vorna ( remote = "Pair" ) ] struct PairDef < A , B > { first : A , second : B , }
