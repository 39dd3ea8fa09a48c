# [ derive ( :: vorna_derive :: Deserialize ) ] # [ vorna ( remote = "::remote_helper::Duration" ) ] pub struct DeDurationDef { pub secs : u64 , pub nanos : u32 , }
