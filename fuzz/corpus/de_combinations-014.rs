# [ derive ( Deserialize , Debug , PartialEq ) ] # [ vorna ( transparent ) ] struct TransparentGeneric < 'a , T > { t : T , # [ vorna ( default ) ] p : PhantomData <& 'a () >, }
