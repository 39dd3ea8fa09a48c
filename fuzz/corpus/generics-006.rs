# [ derive ( Serialize ) ] struct Associated < T : Tr > { a : T :: Assoc , }
