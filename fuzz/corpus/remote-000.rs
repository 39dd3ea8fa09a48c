# [ derive ( Serialize ) ] # [ vorna ( remote = "Duration" ) ] struct DurationDef { secs : u64 , nanos : u32 , }
