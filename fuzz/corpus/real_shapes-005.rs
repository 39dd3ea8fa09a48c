# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub ( in crate :: registry ) enum Kind { Lib , Bin ( String ) , Proc { name : String } , }
