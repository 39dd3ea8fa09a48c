# [ derive ( Serialize ) ] # [ vorna ( remote = "::remote_helper::Duration" ) ] pub struct DurationDef { pub secs : u64 , pub nanos : u32 , }
