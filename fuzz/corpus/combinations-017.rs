# [ derive ( Serialize ) ] # [ vorna ( rename_all = "snake_case" ) ] # [ allow ( non_camel_case_types ) ] enum UnicodeWords { FooÉ , ÉtéBar , }
