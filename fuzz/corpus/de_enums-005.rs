# [ derive ( Deserialize , Debug , PartialEq ) ] enum WithOther { Known ( u8 ) , # [ vorna ( alias = "k" ) ] AlsoKnown , # [ vorna ( other ) ] Unknown , }
