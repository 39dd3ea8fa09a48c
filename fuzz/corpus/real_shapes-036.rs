# [ derive ( Serialize , Deserialize , Debug , PartialEq ) ] pub struct Row ( # [ doc = " The key." ] pub u8 , # [ vorna ( skip ) ] u8 , pub ( crate ) u16 , ) ;
