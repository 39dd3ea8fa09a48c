# [ derive ( Serialize ) ] # [ allow ( dead_code , deprecated ) ] struct AllowsDeprecated { a : Deprecated , }
