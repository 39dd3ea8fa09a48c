# [ derive ( Deserialize ) ] pub struct StaticForm < 'de > { pub name : & 'static str , pub other : std :: marker :: PhantomData <& 'de () >, }
