# [ derive ( Serialize ) ] pub ( crate ) enum Shape { Circle ( f64 ) , Square { side : f64 } , Empty , }
