# [ derive ( Deserialize , Debug , PartialEq ) ] enum WithDeprecated { Current , # [ deprecated = "use Current" ] Old , }
