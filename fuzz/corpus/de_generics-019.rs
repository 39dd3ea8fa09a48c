# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] # [ vorna ( crate = "crate::runtime" ) ] struct CustomPath < T > { a : T , # [ vorna ( flatten ) ] rest : BTreeMap < String , u8 >, }
