# [ derive ( Serialize ) ] struct Holds { # [ vorna ( with = "SpanStart" ) ] span : Span , }
