# [ derive ( vorna_derive :: Serialize ) ] pub struct Tuple < T > ( pub ( crate ) T , pub ( super ) u8 , pub ( in crate :: visibilities ) u8 ) where T : Copy ;
