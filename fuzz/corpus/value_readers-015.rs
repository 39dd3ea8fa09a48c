# [ derive ( Serialize ) ] # [ vorna ( tag = b"t" ) ] pub enum ByteString { A , }
