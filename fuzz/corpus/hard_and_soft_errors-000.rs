# [ derive ( Serialize ) ] pub struct HardStopsTheList { # [ vorna ( foo , bar ) ] # [ vorna ( baz ) ] pub a : u8 , }
