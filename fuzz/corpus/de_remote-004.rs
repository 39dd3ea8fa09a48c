# [ derive ( Serialize , Deserialize ) ] # [ vorna ( remote = "Rgb" ) ] struct RgbDef ( u8 , # [ vorna ( skip ) ] u8 , u8 ) ;
