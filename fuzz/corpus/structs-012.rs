# [ doc = " Stands for a type that cannot be serialized: a field of this type only" ] # [ doc = " compiles when the derive leaves the field alone." ] struct Opaque ;
