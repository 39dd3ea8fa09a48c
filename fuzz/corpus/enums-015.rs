# [ derive ( Serialize ) ] enum WithDeprecatedVariant { Current ( u8 ) , # [ deprecated = "use Current" ] Old , }
