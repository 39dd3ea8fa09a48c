# [ derive ( Serialize ) ] # [ vorna ( field_identifier ) ] pub enum FieldIdentifierShapes { A , B ( String ) , C { x : u8 } , D ( u8 , u8 ) , # [ vorna ( other ) ] E , }
