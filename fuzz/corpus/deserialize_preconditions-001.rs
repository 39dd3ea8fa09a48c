# [ derive ( Deserialize ) ] pub struct NamedDe < 'de > { pub name : & 'de str , }
