# [ derive ( Serialize ) ] enum ExternalWithUntagged { Tagged ( u8 ) , # [ vorna ( untagged ) ] Bare ( u8 ) , # [ vorna ( untagged ) ] BareStruct { x : u8 , } , }
