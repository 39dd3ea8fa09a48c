# [ derive ( Serialize ) ] struct Holds { # [ vorna ( with = "MetersInCentimeters" ) ] length : Meters , }
