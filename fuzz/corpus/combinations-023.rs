# [ derive ( Serialize ) ] struct HoldsItsOwnRemote { # [ vorna ( with = "ItsOwnRemote" ) ] inner : ItsOwnRemote , }
