# [ doc = " A value the format cannot read." ] # [ derive ( Debug , PartialEq , Default ) ] struct Opaque ;
