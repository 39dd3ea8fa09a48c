# [ derive ( Serialize ) ] # [ vorna ( remote = "Pair<u8, bool>" ) ] struct PairOfU8AndBool { first : u8 , # [ vorna ( rename = "2nd" ) ] second : bool , }
