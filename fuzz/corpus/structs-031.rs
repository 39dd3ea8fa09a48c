# [ derive ( Serialize ) ] # [ vorna ( tag = "type" , rename = "Renamed" ) ] struct TaggedEmpty {}
