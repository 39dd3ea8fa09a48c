# [ derive ( Serialize ) ] # [ vorna ( remote = "Other(T)" ) ] pub struct RemoteWithParenthesizedArguments < T > { pub a : T , }
