# [ derive ( Serialize ) ] # [ allow ( non_camel_case_types ) ] enum WeakKeywords { union , default , auto , }
