# [ doc = " Mirrors the generic remote type as a whole." ] # [ derive ( Serialize ) ] # [ vorna ( remote = "Either" ) ] enum EitherDef < L , R > { Left ( L ) , Right ( R ) , }
