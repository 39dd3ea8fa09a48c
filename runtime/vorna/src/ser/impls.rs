//! `Serialize` for the standard types.

use std::borrow::Cow;
use std::cell::{Cell, RefCell};
use std::cmp::Reverse;
use std::collections::{BTreeMap, BTreeSet, BinaryHeap, HashMap, HashSet, LinkedList, VecDeque};
use std::ffi::{OsStr, OsString};
use std::marker::PhantomData;
use std::net::{IpAddr, Ipv4Addr, Ipv6Addr, SocketAddr, SocketAddrV4, SocketAddrV6};
use std::num::{
    NonZeroI128, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI8, NonZeroIsize, NonZeroU128,
    NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, NonZeroUsize, Saturating, Wrapping,
};
use std::ops::{Bound, Range, RangeInclusive};
use std::path::{Path, PathBuf};
use std::rc::Rc;
use std::sync::atomic::{self, Ordering};
use std::sync::{Arc, Mutex, RwLock};
use std::time::{Duration, SystemTime, UNIX_EPOCH};

use crate::ser::{
    Error, Serialize, SerializeMap, SerializeSeq, SerializeStruct, SerializeTuple, Serializer,
};

/// Implements `Serialize` for a primitive by one serializer method.
macro_rules! primitive_impl {
    ($ty:ty, $method:ident $(, $cast:ty)?) => {
        impl Serialize for $ty {
            #[inline]
            fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
            where
                S: Serializer,
            {
                serializer.$method(*self $(as $cast)?)
            }
        }
    };
}

primitive_impl!(bool, serialize_bool);
primitive_impl!(i8, serialize_i8);
primitive_impl!(i16, serialize_i16);
primitive_impl!(i32, serialize_i32);
primitive_impl!(i64, serialize_i64);
primitive_impl!(isize, serialize_i64, i64);
primitive_impl!(u8, serialize_u8);
primitive_impl!(u16, serialize_u16);
primitive_impl!(u32, serialize_u32);
primitive_impl!(u64, serialize_u64);
primitive_impl!(usize, serialize_u64, u64);
primitive_impl!(i128, serialize_i128);
primitive_impl!(u128, serialize_u128);
primitive_impl!(f32, serialize_f32);
primitive_impl!(f64, serialize_f64);
primitive_impl!(char, serialize_char);

impl Serialize for str {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serializer.serialize_str(self)
    }
}

impl Serialize for String {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serializer.serialize_str(self)
    }
}

impl<T: ?Sized + Serialize> Serialize for &T {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        (**self).serialize(serializer)
    }
}

impl<T: ?Sized + Serialize> Serialize for &mut T {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        (**self).serialize(serializer)
    }
}

/// Implements `Serialize` for a pointer type by its target.
macro_rules! deref_impl {
    ($($ptr:ident)*) => {
        $(
            impl<T: ?Sized + Serialize> Serialize for $ptr<T> {
                #[inline]
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    (**self).serialize(serializer)
                }
            }
        )*
    };
}

deref_impl!(Box Rc Arc);

/// A weak pointer is its target while one is alive, and absent otherwise.
macro_rules! weak_impl {
    ($($weak:path)*) => {
        $(
            impl<T: ?Sized + Serialize> Serialize for $weak {
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    self.upgrade().serialize(serializer)
                }
            }
        )*
    };
}

weak_impl!(std::rc::Weak<T> std::sync::Weak<T>);

impl<T> Serialize for Cow<'_, T>
where
    T: ?Sized + Serialize + ToOwned,
{
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        (**self).serialize(serializer)
    }
}

impl<T: Serialize> Serialize for Option<T> {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self {
            Some(value) => serializer.serialize_some(value),
            None => serializer.serialize_none(),
        }
    }
}

impl Serialize for () {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serializer.serialize_unit()
    }
}

impl<T: ?Sized> Serialize for PhantomData<T> {
    #[inline]
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serializer.serialize_unit_struct("PhantomData")
    }
}

impl<T: Serialize> Serialize for [T] {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        let mut seq = serializer.serialize_seq(Some(self.len()))?;
        for element in self {
            seq.serialize_element(element)?;
        }
        seq.end()
    }
}

/// Implements `Serialize` for a collection as the sequence of its elements,
/// in iteration order.
macro_rules! seq_impl {
    ($($ty:ident<T $(, $extra:ident)*>)*) => {
        $(
            impl<T: Serialize $(, $extra)*> Serialize for $ty<T $(, $extra)*> {
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    let mut seq = serializer.serialize_seq(Some(self.len()))?;
                    for element in self {
                        seq.serialize_element(element)?;
                    }
                    seq.end()
                }
            }
        )*
    };
}

seq_impl! {
    Vec<T>
    VecDeque<T>
    LinkedList<T>
    BinaryHeap<T>
    BTreeSet<T>
    HashSet<T, H>
}

/// Arrays have a length fixed by their type, so they are tuples.
impl<T: Serialize, const N: usize> Serialize for [T; N] {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        let mut tuple = serializer.serialize_tuple(N)?;
        for element in self {
            tuple.serialize_element(element)?;
        }
        tuple.end()
    }
}

/// Implements `Serialize` for one tuple arity.
macro_rules! tuple_impl {
    ($len:expr, $($name:ident $index:tt)+) => {
        impl<$($name: Serialize),+> Serialize for ($($name,)+) {
            fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
            where
                S: Serializer,
            {
                let mut tuple = serializer.serialize_tuple($len)?;
                $(tuple.serialize_element(&self.$index)?;)+
                tuple.end()
            }
        }
    };
}

tuple_impl!(1, T0 0);
tuple_impl!(2, T0 0 T1 1);
tuple_impl!(3, T0 0 T1 1 T2 2);
tuple_impl!(4, T0 0 T1 1 T2 2 T3 3);
tuple_impl!(5, T0 0 T1 1 T2 2 T3 3 T4 4);
tuple_impl!(6, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5);
tuple_impl!(7, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6);
tuple_impl!(8, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7);
tuple_impl!(9, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8);
tuple_impl!(10, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9);
tuple_impl!(11, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9 T10 10);
tuple_impl!(12, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9 T10 10 T11 11);
tuple_impl!(13, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9 T10 10 T11 11 T12 12);
tuple_impl!(14, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9 T10 10 T11 11 T12 12 T13 13);
tuple_impl!(15, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9 T10 10 T11 11 T12 12 T13 13 T14 14);
tuple_impl!(16, T0 0 T1 1 T2 2 T3 3 T4 4 T5 5 T6 6 T7 7 T8 8 T9 9 T10 10 T11 11 T12 12 T13 13 T14 14 T15 15);

impl<K: Serialize, V: Serialize> Serialize for BTreeMap<K, V> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        let mut map = serializer.serialize_map(Some(self.len()))?;
        for (key, value) in self {
            map.serialize_entry(key, value)?;
        }
        map.end()
    }
}

impl<K: Serialize, V: Serialize, H> Serialize for HashMap<K, V, H> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        let mut map = serializer.serialize_map(Some(self.len()))?;
        for (key, value) in self {
            map.serialize_entry(key, value)?;
        }
        map.end()
    }
}

// --- cells and locks ---------------------------------------------------------

impl<T: Copy + Serialize> Serialize for Cell<T> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        self.get().serialize(serializer)
    }
}

impl<T: ?Sized + Serialize> Serialize for RefCell<T> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self.try_borrow() {
            Ok(value) => value.serialize(serializer),
            Err(_) => Err(S::Error::custom("already mutably borrowed")),
        }
    }
}

impl<T: ?Sized + Serialize> Serialize for Mutex<T> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self.lock() {
            Ok(guard) => guard.serialize(serializer),
            Err(_) => Err(S::Error::custom("lock poison error while serializing")),
        }
    }
}

impl<T: ?Sized + Serialize> Serialize for RwLock<T> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self.read() {
            Ok(guard) => guard.serialize(serializer),
            Err(_) => Err(S::Error::custom("lock poison error while serializing")),
        }
    }
}

/// Atomics are written as the value a sequentially consistent load sees.
macro_rules! atomic_impl {
    ($($atomic:ident)*) => {
        $(
            impl Serialize for atomic::$atomic {
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    self.load(Ordering::SeqCst).serialize(serializer)
                }
            }
        )*
    };
}

atomic_impl! {
    AtomicBool AtomicI8 AtomicI16 AtomicI32 AtomicI64 AtomicIsize
    AtomicU8 AtomicU16 AtomicU32 AtomicU64 AtomicUsize
}

// --- numbers ---------------------------------------------------------------

/// A non-zero integer is its value.
macro_rules! nonzero_impl {
    ($($ty:ident)*) => {
        $(
            impl Serialize for $ty {
                #[inline]
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    self.get().serialize(serializer)
                }
            }
        )*
    };
}

nonzero_impl! {
    NonZeroI8 NonZeroI16 NonZeroI32 NonZeroI64 NonZeroI128 NonZeroIsize
    NonZeroU8 NonZeroU16 NonZeroU32 NonZeroU64 NonZeroU128 NonZeroUsize
}

/// Wrappers that only change how a value behaves are the value itself.
macro_rules! transparent_impl {
    ($($ty:ident)*) => {
        $(
            impl<T: Serialize> Serialize for $ty<T> {
                #[inline]
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    self.0.serialize(serializer)
                }
            }
        )*
    };
}

transparent_impl!(Wrapping Saturating Reverse);

// --- Result, Bound, ranges ---------------------------------------------------

impl<T: Serialize, E: Serialize> Serialize for Result<T, E> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self {
            Ok(value) => serializer.serialize_newtype_variant("Result", 0, "Ok", value),
            Err(value) => serializer.serialize_newtype_variant("Result", 1, "Err", value),
        }
    }
}

impl<T: Serialize> Serialize for Bound<T> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        match self {
            Bound::Unbounded => serializer.serialize_unit_variant("Bound", 0, "Unbounded"),
            Bound::Included(value) => {
                serializer.serialize_newtype_variant("Bound", 1, "Included", value)
            }
            Bound::Excluded(value) => {
                serializer.serialize_newtype_variant("Bound", 2, "Excluded", value)
            }
        }
    }
}

/// Writes a struct of two fields.
fn serialize_pair<S, A, B>(
    serializer: S,
    name: &'static str,
    fields: [&'static str; 2],
    first: &A,
    second: &B,
) -> Result<S::Ok, S::Error>
where
    S: Serializer,
    A: ?Sized + Serialize,
    B: ?Sized + Serialize,
{
    let mut state = serializer.serialize_struct(name, 2)?;
    state.serialize_field(fields[0], first)?;
    state.serialize_field(fields[1], second)?;
    state.end()
}

impl<Idx: Serialize> Serialize for Range<Idx> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serialize_pair(
            serializer,
            "Range",
            ["start", "end"],
            &self.start,
            &self.end,
        )
    }
}

impl<Idx: Serialize> Serialize for RangeInclusive<Idx> {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serialize_pair(
            serializer,
            "RangeInclusive",
            ["start", "end"],
            self.start(),
            self.end(),
        )
    }
}

// --- time --------------------------------------------------------------------

impl Serialize for Duration {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        serialize_pair(
            serializer,
            "Duration",
            ["secs", "nanos"],
            &self.as_secs(),
            &self.subsec_nanos(),
        )
    }
}

/// A point in time is its distance from the Unix epoch, which it must not
/// precede.
impl Serialize for SystemTime {
    fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
    where
        S: Serializer,
    {
        let since = self
            .duration_since(UNIX_EPOCH)
            .map_err(|_| S::Error::custom("SystemTime must be later than UNIX_EPOCH"))?;
        serialize_pair(
            serializer,
            "SystemTime",
            ["secs_since_epoch", "nanos_since_epoch"],
            &since.as_secs(),
            &since.subsec_nanos(),
        )
    }
}

// --- addresses and paths -------------------------------------------------------

/// Network addresses are their display strings.
macro_rules! display_impl {
    ($($ty:ident)*) => {
        $(
            impl Serialize for $ty {
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    serializer.serialize_str(&self.to_string())
                }
            }
        )*
    };
}

display_impl!(IpAddr Ipv4Addr Ipv6Addr SocketAddr SocketAddrV4 SocketAddrV6);

/// Paths and OS strings are strings, and must be valid UTF-8 to be written.
macro_rules! os_text_impl {
    ($($ty:ident, $what:expr;)*) => {
        $(
            impl Serialize for $ty {
                fn serialize<S>(&self, serializer: S) -> Result<S::Ok, S::Error>
                where
                    S: Serializer,
                {
                    match self.to_str() {
                        Some(text) => serializer.serialize_str(text),
                        None => Err(S::Error::custom(concat!(
                            $what,
                            " contains invalid UTF-8 characters"
                        ))),
                    }
                }
            }
        )*
    };
}

os_text_impl! {
    Path, "path";
    PathBuf, "path";
    OsStr, "OS string";
    OsString, "OS string";
}
