# [ derive ( Deserialize , Debug , PartialEq ) ] struct Associated < T : Tr > { a : T :: Assoc , }
