# [ derive ( Serialize ) ] struct Holds { # [ vorna ( with = "SpanDef" ) ] span : Span , }
