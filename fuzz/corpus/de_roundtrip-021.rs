# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] struct Nested { named : Named , list : Vec < Tuple >, map : BTreeMap < String , Newtype >, unit : Unit , }
