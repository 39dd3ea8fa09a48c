# [ derive ( Deserialize , Debug , PartialEq ) ] enum StaticPartly { Name ( & 'static str ) , # [ vorna ( untagged ) ] Bare ( & 'static str ) , }
