# [ derive ( Serialize ) ] enum SelfInExternalFlatten { Flat { # [ vorna ( flatten ) ] rest : BTreeMap <& 'static str , Box < Self >>, } , Leaf , }
