# [ derive ( Serialize ) ] # [ vorna ( remote = "Rgb" ) ] struct RgbDef ( u8 , # [ vorna ( skip_serializing ) ] u8 , u8 ) ;
