# [ doc = " `Self` in field types and bounds names the container." ] # [ derive ( Serialize ) ] struct Node < T > where Self : Sized , { value : T , children : Vec < Self >, }
