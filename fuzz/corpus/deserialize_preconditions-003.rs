# [ derive ( Deserialize ) ] # [ vorna ( bogus ) ] pub struct AttributeFirst < 'de > { pub name : & 'de str , }
