# [ doc = " Clonable, not serializable." ] # [ derive ( Clone ) ] struct CloneOnly ;
