# [ derive ( Serialize ) ] struct Wrapper < T : Fn () -> u8 > ( T ) where T : Clone ;
