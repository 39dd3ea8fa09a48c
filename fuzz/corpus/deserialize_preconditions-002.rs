# [ derive ( Deserialize ) ] pub struct Both < 'de > { pub name : & 'de str , pub data : [ u8 ] , }
