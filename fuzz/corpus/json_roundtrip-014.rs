# [ derive ( Deserialize , Debug ) ] # [ vorna ( deny_unknown_fields ) ] # [ allow ( dead_code ) ] struct Endpoint { host : String , port : u16 , }
