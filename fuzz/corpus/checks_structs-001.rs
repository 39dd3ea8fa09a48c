# [ derive ( Serialize ) ] # [ vorna ( remote = "Other<T>" ) ] pub struct RemoteGeneric < T > { pub a : T , }
