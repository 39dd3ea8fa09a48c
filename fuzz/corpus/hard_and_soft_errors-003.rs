# [ derive ( Serialize ) ] # [ vorna ] # [ vorna () ] # [ vorna = "x" ] # [ vorna ( rename = "ok" , rename_all ) ] pub struct MalformedLists { pub a : u8 , }
