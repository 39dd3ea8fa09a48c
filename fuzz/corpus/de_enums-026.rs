# [ derive ( Deserialize ) ] # [ vorna ( remote = "remote_helper::Either" ) ] enum EitherDef < L , R > { Left ( L ) , # [ vorna ( untagged ) ] Right ( R ) , }
