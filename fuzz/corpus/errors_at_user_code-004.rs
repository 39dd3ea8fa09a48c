# [ derive ( Serialize , Clone ) ] # [ vorna ( into = "NotFromAnything" ) ] pub struct IntoWithoutFrom { pub a : u8 , }
