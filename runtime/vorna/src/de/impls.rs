//! `Deserialize` for the standard types.

use std::borrow::Cow;
use std::cell::{Cell, RefCell};
use std::cmp::Reverse;
use std::collections::{BTreeMap, BTreeSet, BinaryHeap, HashMap, HashSet, LinkedList, VecDeque};
use std::ffi::OsString;
use std::fmt;
use std::hash::{BuildHasher, Hash};
use std::marker::PhantomData;
use std::net::{IpAddr, Ipv4Addr, Ipv6Addr, SocketAddr, SocketAddrV4, SocketAddrV6};
use std::num::{
    NonZeroI128, NonZeroI16, NonZeroI32, NonZeroI64, NonZeroI8, NonZeroIsize, NonZeroU128,
    NonZeroU16, NonZeroU32, NonZeroU64, NonZeroU8, NonZeroUsize, Saturating, Wrapping,
};
use std::ops::{Bound, Range, RangeInclusive};
use std::path::{Path, PathBuf};
use std::rc::Rc;
use std::str::FromStr;
use std::sync::atomic;
use std::sync::{Arc, Mutex, RwLock};
use std::time::{Duration, SystemTime, UNIX_EPOCH};

use crate::de::{
    Deserialize, DeserializeSeed, Deserializer, EnumAccess, Error, MapAccess, SeqAccess,
    Unexpected, VariantAccess, Visitor,
};

// --- bool ------------------------------------------------------------------

struct BoolVisitor;

impl Visitor<'_> for BoolVisitor {
    type Value = bool;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a boolean")
    }

    fn visit_bool<E: Error>(self, v: bool) -> Result<bool, E> {
        Ok(v)
    }
}

impl<'de> Deserialize<'de> for bool {
    fn deserialize<D>(deserializer: D) -> Result<bool, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_bool(BoolVisitor)
    }
}

// --- integers --------------------------------------------------------------

/// Implements `Deserialize` for an integer type: any integer the input holds
/// is accepted when it fits, and refused with `invalid_value` otherwise.
macro_rules! integer_impl {
    ($ty:ty, $method:ident, $visitor:ident, $expecting:expr) => {
        struct $visitor;

        impl Visitor<'_> for $visitor {
            type Value = $ty;

            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str($expecting)
            }

            fn visit_i64<E: Error>(self, v: i64) -> Result<$ty, E> {
                <$ty>::try_from(v).map_err(|_| Error::invalid_value(Unexpected::Signed(v), &self))
            }

            fn visit_u64<E: Error>(self, v: u64) -> Result<$ty, E> {
                <$ty>::try_from(v).map_err(|_| Error::invalid_value(Unexpected::Unsigned(v), &self))
            }

            fn visit_i128<E: Error>(self, v: i128) -> Result<$ty, E> {
                <$ty>::try_from(v).map_err(|_| {
                    let text = format!("integer `{}`", v);
                    Error::invalid_value(Unexpected::Other(&text), &self)
                })
            }

            fn visit_u128<E: Error>(self, v: u128) -> Result<$ty, E> {
                <$ty>::try_from(v).map_err(|_| {
                    let text = format!("integer `{}`", v);
                    Error::invalid_value(Unexpected::Other(&text), &self)
                })
            }
        }

        impl<'de> Deserialize<'de> for $ty {
            fn deserialize<D>(deserializer: D) -> Result<$ty, D::Error>
            where
                D: Deserializer<'de>,
            {
                deserializer.$method($visitor)
            }
        }
    };
}

integer_impl!(i8, deserialize_i8, I8Visitor, "i8");
integer_impl!(i16, deserialize_i16, I16Visitor, "i16");
integer_impl!(i32, deserialize_i32, I32Visitor, "i32");
integer_impl!(i64, deserialize_i64, I64Visitor, "i64");
integer_impl!(isize, deserialize_i64, IsizeVisitor, "isize");
integer_impl!(u8, deserialize_u8, U8Visitor, "u8");
integer_impl!(u16, deserialize_u16, U16Visitor, "u16");
integer_impl!(u32, deserialize_u32, U32Visitor, "u32");
integer_impl!(u64, deserialize_u64, U64Visitor, "u64");
integer_impl!(usize, deserialize_u64, UsizeVisitor, "usize");
integer_impl!(i128, deserialize_i128, I128Visitor, "i128");
integer_impl!(u128, deserialize_u128, U128Visitor, "u128");

// --- floats ----------------------------------------------------------------

/// Implements `Deserialize` for a float type; integers are accepted too.
macro_rules! float_impl {
    ($ty:ty, $method:ident, $visitor:ident, $expecting:expr) => {
        struct $visitor;

        impl Visitor<'_> for $visitor {
            type Value = $ty;

            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str($expecting)
            }

            fn visit_f64<E: Error>(self, v: f64) -> Result<$ty, E> {
                Ok(v as $ty)
            }

            fn visit_i64<E: Error>(self, v: i64) -> Result<$ty, E> {
                Ok(v as $ty)
            }

            fn visit_u64<E: Error>(self, v: u64) -> Result<$ty, E> {
                Ok(v as $ty)
            }

            fn visit_i128<E: Error>(self, v: i128) -> Result<$ty, E> {
                Ok(v as $ty)
            }

            fn visit_u128<E: Error>(self, v: u128) -> Result<$ty, E> {
                Ok(v as $ty)
            }
        }

        impl<'de> Deserialize<'de> for $ty {
            fn deserialize<D>(deserializer: D) -> Result<$ty, D::Error>
            where
                D: Deserializer<'de>,
            {
                deserializer.$method($visitor)
            }
        }
    };
}

float_impl!(f32, deserialize_f32, F32Visitor, "f32");
float_impl!(f64, deserialize_f64, F64Visitor, "f64");

// --- char ------------------------------------------------------------------

struct CharVisitor;

impl Visitor<'_> for CharVisitor {
    type Value = char;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a character")
    }

    fn visit_char<E: Error>(self, v: char) -> Result<char, E> {
        Ok(v)
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<char, E> {
        let mut chars = v.chars();
        match (chars.next(), chars.next()) {
            (Some(c), None) => Ok(c),
            _ => Err(Error::invalid_value(Unexpected::Str(v), &self)),
        }
    }
}

impl<'de> Deserialize<'de> for char {
    fn deserialize<D>(deserializer: D) -> Result<char, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_char(CharVisitor)
    }
}

// --- strings and bytes -----------------------------------------------------

struct StringVisitor;

impl Visitor<'_> for StringVisitor {
    type Value = String;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a string")
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<String, E> {
        Ok(v.to_owned())
    }

    fn visit_string<E: Error>(self, v: String) -> Result<String, E> {
        Ok(v)
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<String, E> {
        match std::str::from_utf8(v) {
            Ok(s) => Ok(s.to_owned()),
            Err(_) => Err(Error::invalid_value(Unexpected::Bytes(v), &self)),
        }
    }

    fn visit_byte_buf<E: Error>(self, v: Vec<u8>) -> Result<String, E> {
        String::from_utf8(v)
            .map_err(|e| Error::invalid_value(Unexpected::Bytes(e.as_bytes()), &self))
    }
}

impl<'de> Deserialize<'de> for String {
    fn deserialize<D>(deserializer: D) -> Result<String, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_string(StringVisitor)
    }
}

/// Accepts only strings borrowed from the input.
struct BorrowedStrVisitor;

impl<'de> Visitor<'de> for BorrowedStrVisitor {
    type Value = &'de str;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a borrowed string")
    }

    fn visit_borrowed_str<E: Error>(self, v: &'de str) -> Result<&'de str, E> {
        Ok(v)
    }

    fn visit_borrowed_bytes<E: Error>(self, v: &'de [u8]) -> Result<&'de str, E> {
        std::str::from_utf8(v).map_err(|_| Error::invalid_value(Unexpected::Bytes(v), &self))
    }
}

impl<'de: 'a, 'a> Deserialize<'de> for &'a str {
    fn deserialize<D>(deserializer: D) -> Result<&'a str, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_str(BorrowedStrVisitor)
    }
}

/// Accepts only byte arrays (or strings) borrowed from the input.
struct BorrowedBytesVisitor;

impl<'de> Visitor<'de> for BorrowedBytesVisitor {
    type Value = &'de [u8];

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a borrowed byte array")
    }

    fn visit_borrowed_bytes<E: Error>(self, v: &'de [u8]) -> Result<&'de [u8], E> {
        Ok(v)
    }

    fn visit_borrowed_str<E: Error>(self, v: &'de str) -> Result<&'de [u8], E> {
        Ok(v.as_bytes())
    }
}

impl<'de: 'a, 'a> Deserialize<'de> for &'a [u8] {
    fn deserialize<D>(deserializer: D) -> Result<&'a [u8], D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_bytes(BorrowedBytesVisitor)
    }
}

/// Always reads the owned form; borrowing is what the `borrow` attribute of
/// the derive asks for, through a function of its own.
impl<'de, 'a, T> Deserialize<'de> for Cow<'a, T>
where
    T: ?Sized + ToOwned,
    T::Owned: Deserialize<'de>,
{
    fn deserialize<D>(deserializer: D) -> Result<Cow<'a, T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        T::Owned::deserialize(deserializer).map(Cow::Owned)
    }
}

// --- Option, unit, PhantomData ---------------------------------------------

struct OptionVisitor<T> {
    marker: PhantomData<T>,
}

impl<'de, T: Deserialize<'de>> Visitor<'de> for OptionVisitor<T> {
    type Value = Option<T>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("option")
    }

    fn visit_none<E: Error>(self) -> Result<Option<T>, E> {
        Ok(None)
    }

    fn visit_unit<E: Error>(self) -> Result<Option<T>, E> {
        Ok(None)
    }

    fn visit_some<D>(self, deserializer: D) -> Result<Option<T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        T::deserialize(deserializer).map(Some)
    }

    #[allow(clippy::result_unit_err)]
    fn __private_visit_untagged_option<D>(self, deserializer: D) -> Result<Option<T>, ()>
    where
        D: Deserializer<'de>,
    {
        Ok(T::deserialize(deserializer).ok())
    }
}

impl<'de, T: Deserialize<'de>> Deserialize<'de> for Option<T> {
    fn deserialize<D>(deserializer: D) -> Result<Option<T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_option(OptionVisitor {
            marker: PhantomData,
        })
    }
}

struct UnitVisitor;

impl Visitor<'_> for UnitVisitor {
    type Value = ();

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("unit")
    }

    fn visit_unit<E: Error>(self) -> Result<(), E> {
        Ok(())
    }
}

impl<'de> Deserialize<'de> for () {
    fn deserialize<D>(deserializer: D) -> Result<(), D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_unit(UnitVisitor)
    }
}

struct PhantomDataVisitor<T: ?Sized> {
    marker: PhantomData<T>,
}

impl<T: ?Sized> Visitor<'_> for PhantomDataVisitor<T> {
    type Value = PhantomData<T>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("unit")
    }

    fn visit_unit<E: Error>(self) -> Result<PhantomData<T>, E> {
        Ok(PhantomData)
    }
}

impl<'de, T: ?Sized> Deserialize<'de> for PhantomData<T> {
    fn deserialize<D>(deserializer: D) -> Result<PhantomData<T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_unit_struct(
            "PhantomData",
            PhantomDataVisitor {
                marker: PhantomData,
            },
        )
    }
}

// --- pointers, cells and locks -------------------------------------------------

/// Implements `Deserialize` for wrappers built from their content by `new`.
macro_rules! wrapper_impl {
    ($($ty:ident)*) => {
        $(
            impl<'de, T: Deserialize<'de>> Deserialize<'de> for $ty<T> {
                fn deserialize<D>(deserializer: D) -> Result<$ty<T>, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    T::deserialize(deserializer).map($ty::new)
                }
            }
        )*
    };
}

wrapper_impl!(Box Rc Arc Cell RefCell Mutex RwLock);

/// Implements `Deserialize` for the unsized pointers: a string or a slice is
/// read in its owned form and moved behind the pointer.
macro_rules! unsized_impl {
    ($($ptr:ident)*) => {
        $(
            impl<'de> Deserialize<'de> for $ptr<str> {
                fn deserialize<D>(deserializer: D) -> Result<$ptr<str>, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    String::deserialize(deserializer).map($ptr::from)
                }
            }

            impl<'de, T: Deserialize<'de>> Deserialize<'de> for $ptr<[T]> {
                fn deserialize<D>(deserializer: D) -> Result<$ptr<[T]>, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    Vec::<T>::deserialize(deserializer).map($ptr::from)
                }
            }
        )*
    };
}

unsized_impl!(Box Rc Arc);

/// A weak pointer is read from the value its target was written as; with
/// no strong pointer to keep that target alive, it is dropped, and the weak
/// pointer is empty.
macro_rules! weak_impl {
    ($($weak:ident in $module:ident)*) => {
        $(
            impl<'de, T: Deserialize<'de>> Deserialize<'de> for std::$module::$weak<T> {
                fn deserialize<D>(deserializer: D) -> Result<std::$module::$weak<T>, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    Option::<T>::deserialize(deserializer)?;
                    Ok(std::$module::$weak::new())
                }
            }
        )*
    };
}

weak_impl!(Weak in rc Weak in sync);

/// Implements `Deserialize` for an atomic from the plain value it holds.
macro_rules! atomic_impl {
    ($($atomic:ident($plain:ty))*) => {
        $(
            impl<'de> Deserialize<'de> for atomic::$atomic {
                fn deserialize<D>(deserializer: D) -> Result<atomic::$atomic, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    <$plain>::deserialize(deserializer).map(atomic::$atomic::new)
                }
            }
        )*
    };
}

atomic_impl! {
    AtomicBool(bool) AtomicI8(i8) AtomicI16(i16) AtomicI32(i32) AtomicI64(i64)
    AtomicIsize(isize) AtomicU8(u8) AtomicU16(u16) AtomicU32(u32) AtomicU64(u64)
    AtomicUsize(usize)
}

// --- sequences -------------------------------------------------------------

/// Caps the capacity reserved from a size hint, so that a hostile length does
/// not allocate before any element was read.
fn cautious_capacity(hint: Option<usize>) -> usize {
    hint.unwrap_or(0).min(4096)
}

struct VecVisitor<T> {
    marker: PhantomData<T>,
}

impl<'de, T: Deserialize<'de>> Visitor<'de> for VecVisitor<T> {
    type Value = Vec<T>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a sequence")
    }

    fn visit_seq<A>(self, mut seq: A) -> Result<Vec<T>, A::Error>
    where
        A: SeqAccess<'de>,
    {
        let mut values = Vec::with_capacity(cautious_capacity(seq.size_hint()));
        while let Some(value) = seq.next_element()? {
            values.push(value);
        }
        Ok(values)
    }
}

impl<'de, T: Deserialize<'de>> Deserialize<'de> for Vec<T> {
    fn deserialize<D>(deserializer: D) -> Result<Vec<T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_seq(VecVisitor {
            marker: PhantomData,
        })
    }
}

/// Implements `Deserialize` for a collection read from a sequence, element
/// by element: `$with_capacity` makes the empty collection from a size
/// hint, `$insert` adds an element to it.
macro_rules! seq_impl {
    (
        $ty:ident<T $(, $extra:ident)*>,
        $visitor:ident,
        <$($bound:path),*> $(, $extra_bound:path)?;
        $with_capacity:expr,
        $insert:ident
    ) => {
        struct $visitor<T $(, $extra)*> {
            marker: PhantomData<$ty<T $(, $extra)*>>,
        }

        impl<'de, T $(, $extra)*> Visitor<'de> for $visitor<T $(, $extra)*>
        where
            T: Deserialize<'de> $(+ $bound)*,
            $($extra: $extra_bound + Default,)*
        {
            type Value = $ty<T $(, $extra)*>;

            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                formatter.write_str("a sequence")
            }

            fn visit_seq<A>(self, mut seq: A) -> Result<Self::Value, A::Error>
            where
                A: SeqAccess<'de>,
            {
                #[allow(clippy::redundant_closure_call)]
                let mut values: Self::Value = ($with_capacity)(cautious_capacity(seq.size_hint()));
                while let Some(value) = seq.next_element()? {
                    values.$insert(value);
                }
                Ok(values)
            }
        }

        impl<'de, T $(, $extra)*> Deserialize<'de> for $ty<T $(, $extra)*>
        where
            T: Deserialize<'de> $(+ $bound)*,
            $($extra: $extra_bound + Default,)*
        {
            fn deserialize<D>(deserializer: D) -> Result<Self, D::Error>
            where
                D: Deserializer<'de>,
            {
                deserializer.deserialize_seq($visitor { marker: PhantomData })
            }
        }
    };
}

seq_impl!(VecDeque<T>, VecDequeVisitor, <>; VecDeque::with_capacity, push_back);
seq_impl!(LinkedList<T>, LinkedListVisitor, <>; |_| LinkedList::new(), push_back);
seq_impl!(BinaryHeap<T>, BinaryHeapVisitor, <Ord>; BinaryHeap::with_capacity, push);
seq_impl!(BTreeSet<T>, BTreeSetVisitor, <Ord>; |_| BTreeSet::new(), insert);
seq_impl!(
    HashSet<T, S>,
    HashSetVisitor,
    <Eq, Hash>, BuildHasher;
    |capacity| HashSet::with_capacity_and_hasher(capacity, S::default()),
    insert
);

struct ArrayVisitor<T, const N: usize> {
    marker: PhantomData<T>,
}

impl<'de, T: Deserialize<'de>, const N: usize> Visitor<'de> for ArrayVisitor<T, N> {
    type Value = [T; N];

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(formatter, "an array of length {}", N)
    }

    fn visit_seq<A>(self, mut seq: A) -> Result<[T; N], A::Error>
    where
        A: SeqAccess<'de>,
    {
        let mut values = Vec::with_capacity(N);
        for i in 0..N {
            match seq.next_element()? {
                Some(value) => values.push(value),
                None => return Err(Error::invalid_length(i, &self)),
            }
        }
        match <[T; N]>::try_from(values) {
            Ok(array) => Ok(array),
            Err(_) => Err(Error::custom("array length changed while it was read")),
        }
    }
}

impl<'de, T: Deserialize<'de>, const N: usize> Deserialize<'de> for [T; N] {
    fn deserialize<D>(deserializer: D) -> Result<[T; N], D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_tuple(
            N,
            ArrayVisitor {
                marker: PhantomData,
            },
        )
    }
}

/// Implements `Deserialize` for one tuple arity: exactly `$len` elements, in
/// order.
macro_rules! tuple_impl {
    ($len:expr, $visitor:ident, $($name:ident)+) => {
        struct $visitor<$($name,)+> {
            marker: PhantomData<($($name,)+)>,
        }

        impl<'de, $($name: Deserialize<'de>,)+> Visitor<'de> for $visitor<$($name,)+> {
            type Value = ($($name,)+);

            fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
                write!(formatter, "a tuple of size {}", $len)
            }

            #[allow(non_snake_case)]
            fn visit_seq<A>(self, mut seq: A) -> Result<($($name,)+), A::Error>
            where
                A: SeqAccess<'de>,
            {
                let mut index = 0usize;
                $(
                    let $name = match seq.next_element()? {
                        Some(value) => value,
                        None => return Err(Error::invalid_length(index, &self)),
                    };
                    index += 1;
                )+
                let _ = index;
                Ok(($($name,)+))
            }
        }

        impl<'de, $($name: Deserialize<'de>,)+> Deserialize<'de> for ($($name,)+) {
            fn deserialize<D>(deserializer: D) -> Result<($($name,)+), D::Error>
            where
                D: Deserializer<'de>,
            {
                deserializer.deserialize_tuple($len, $visitor { marker: PhantomData })
            }
        }
    };
}

tuple_impl!(1, Tuple1Visitor, T0);
tuple_impl!(2, Tuple2Visitor, T0 T1);
tuple_impl!(3, Tuple3Visitor, T0 T1 T2);
tuple_impl!(4, Tuple4Visitor, T0 T1 T2 T3);
tuple_impl!(5, Tuple5Visitor, T0 T1 T2 T3 T4);
tuple_impl!(6, Tuple6Visitor, T0 T1 T2 T3 T4 T5);
tuple_impl!(7, Tuple7Visitor, T0 T1 T2 T3 T4 T5 T6);
tuple_impl!(8, Tuple8Visitor, T0 T1 T2 T3 T4 T5 T6 T7);
tuple_impl!(9, Tuple9Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8);
tuple_impl!(10, Tuple10Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9);
tuple_impl!(11, Tuple11Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10);
tuple_impl!(12, Tuple12Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10 T11);
tuple_impl!(13, Tuple13Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10 T11 T12);
tuple_impl!(14, Tuple14Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10 T11 T12 T13);
tuple_impl!(15, Tuple15Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10 T11 T12 T13 T14);
tuple_impl!(16, Tuple16Visitor, T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10 T11 T12 T13 T14 T15);

// --- maps ------------------------------------------------------------------

struct BTreeMapVisitor<K, V> {
    marker: PhantomData<BTreeMap<K, V>>,
}

impl<'de, K, V> Visitor<'de> for BTreeMapVisitor<K, V>
where
    K: Deserialize<'de> + Ord,
    V: Deserialize<'de>,
{
    type Value = BTreeMap<K, V>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a map")
    }

    fn visit_map<A>(self, mut map: A) -> Result<BTreeMap<K, V>, A::Error>
    where
        A: MapAccess<'de>,
    {
        let mut values = BTreeMap::new();
        while let Some((key, value)) = map.next_entry()? {
            values.insert(key, value);
        }
        Ok(values)
    }
}

impl<'de, K, V> Deserialize<'de> for BTreeMap<K, V>
where
    K: Deserialize<'de> + Ord,
    V: Deserialize<'de>,
{
    fn deserialize<D>(deserializer: D) -> Result<BTreeMap<K, V>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_map(BTreeMapVisitor {
            marker: PhantomData,
        })
    }
}

struct HashMapVisitor<K, V, S> {
    marker: PhantomData<HashMap<K, V, S>>,
}

impl<'de, K, V, S> Visitor<'de> for HashMapVisitor<K, V, S>
where
    K: Deserialize<'de> + Eq + Hash,
    V: Deserialize<'de>,
    S: BuildHasher + Default,
{
    type Value = HashMap<K, V, S>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("a map")
    }

    fn visit_map<A>(self, mut map: A) -> Result<HashMap<K, V, S>, A::Error>
    where
        A: MapAccess<'de>,
    {
        let mut values =
            HashMap::with_capacity_and_hasher(cautious_capacity(map.size_hint()), S::default());
        while let Some((key, value)) = map.next_entry()? {
            values.insert(key, value);
        }
        Ok(values)
    }
}

impl<'de, K, V, S> Deserialize<'de> for HashMap<K, V, S>
where
    K: Deserialize<'de> + Eq + Hash,
    V: Deserialize<'de>,
    S: BuildHasher + Default,
{
    fn deserialize<D>(deserializer: D) -> Result<HashMap<K, V, S>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_map(HashMapVisitor {
            marker: PhantomData,
        })
    }
}

// --- numbers ---------------------------------------------------------------

/// Implements `Deserialize` for a non-zero integer: zero is an invalid
/// value.
macro_rules! nonzero_impl {
    ($($ty:ident($plain:ty, $unexpected:ident, $expecting:expr))*) => {
        $(
            impl<'de> Deserialize<'de> for $ty {
                fn deserialize<D>(deserializer: D) -> Result<$ty, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    let value = <$plain>::deserialize(deserializer)?;
                    $ty::new(value).ok_or_else(|| {
                        Error::invalid_value(Unexpected::$unexpected(0), &$expecting)
                    })
                }
            }
        )*
    };
}

nonzero_impl! {
    NonZeroI8(i8, Signed, "a non-zero i8")
    NonZeroI16(i16, Signed, "a non-zero i16")
    NonZeroI32(i32, Signed, "a non-zero i32")
    NonZeroI64(i64, Signed, "a non-zero i64")
    NonZeroI128(i128, Signed, "a non-zero i128")
    NonZeroIsize(isize, Signed, "a non-zero isize")
    NonZeroU8(u8, Unsigned, "a non-zero u8")
    NonZeroU16(u16, Unsigned, "a non-zero u16")
    NonZeroU32(u32, Unsigned, "a non-zero u32")
    NonZeroU64(u64, Unsigned, "a non-zero u64")
    NonZeroU128(u128, Unsigned, "a non-zero u128")
    NonZeroUsize(usize, Unsigned, "a non-zero usize")
}

/// Wrappers that only change how a value behaves are read as the value.
macro_rules! transparent_impl {
    ($($ty:ident)*) => {
        $(
            impl<'de, T: Deserialize<'de>> Deserialize<'de> for $ty<T> {
                fn deserialize<D>(deserializer: D) -> Result<$ty<T>, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    T::deserialize(deserializer).map($ty)
                }
            }
        )*
    };
}

transparent_impl!(Wrapping Saturating Reverse);

// --- identifiers -------------------------------------------------------------

/// Whether an identifier names a struct field or an enum variant, for the
/// error about an unknown one.
#[derive(Copy, Clone)]
enum IdentifierKind {
    Field,
    Variant,
}

/// Reads the identifier of one of `names`, given as its name or its
/// position, and yields the position.
#[derive(Copy, Clone)]
struct Identifier {
    names: &'static [&'static str],
    kind: IdentifierKind,
}

impl Identifier {
    fn unknown<E: Error>(self, name: &str) -> E {
        match self.kind {
            IdentifierKind::Field => E::unknown_field(name, self.names),
            IdentifierKind::Variant => E::unknown_variant(name, self.names),
        }
    }
}

impl<'de> DeserializeSeed<'de> for Identifier {
    type Value = usize;

    fn deserialize<D>(self, deserializer: D) -> Result<usize, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_identifier(self)
    }
}

impl Visitor<'_> for Identifier {
    type Value = usize;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self.kind {
            IdentifierKind::Field => formatter.write_str("a field identifier")?,
            IdentifierKind::Variant => formatter.write_str("a variant identifier")?,
        }
        for (i, name) in self.names.iter().enumerate() {
            formatter.write_str(if i == 0 { " (`" } else { "`, `" })?;
            formatter.write_str(name)?;
        }
        formatter.write_str("`)")
    }

    fn visit_u64<E: Error>(self, v: u64) -> Result<usize, E> {
        match usize::try_from(v) {
            Ok(index) if index < self.names.len() => Ok(index),
            _ => Err(Error::invalid_value(Unexpected::Unsigned(v), &self)),
        }
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<usize, E> {
        match self.names.iter().position(|name| *name == v) {
            Some(index) => Ok(index),
            None => Err(self.unknown(v)),
        }
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<usize, E> {
        match self.names.iter().position(|name| name.as_bytes() == v) {
            Some(index) => Ok(index),
            None => Err(self.unknown(&String::from_utf8_lossy(v))),
        }
    }
}

// --- structs of two fields -------------------------------------------------------

/// Reads a struct of two fields, from a map or a sequence, as a pair.
struct PairVisitor<A, B> {
    name: &'static str,
    fields: &'static [&'static str; 2],
    marker: PhantomData<(A, B)>,
}

impl<'de, A: Deserialize<'de>, B: Deserialize<'de>> Visitor<'de> for PairVisitor<A, B> {
    type Value = (A, B);

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(formatter, "struct {}", self.name)
    }

    fn visit_seq<S>(self, mut seq: S) -> Result<(A, B), S::Error>
    where
        S: SeqAccess<'de>,
    {
        let Some(first) = seq.next_element()? else {
            return Err(Error::invalid_length(0, &self));
        };
        let Some(second) = seq.next_element()? else {
            return Err(Error::invalid_length(1, &self));
        };
        Ok((first, second))
    }

    fn visit_map<M>(self, mut map: M) -> Result<(A, B), M::Error>
    where
        M: MapAccess<'de>,
    {
        let identifier = Identifier {
            names: self.fields,
            kind: IdentifierKind::Field,
        };
        let mut first = None;
        let mut second = None;
        while let Some(index) = map.next_key_seed(identifier)? {
            if index == 0 {
                if first.is_some() {
                    return Err(Error::duplicate_field(self.fields[0]));
                }
                first = Some(map.next_value()?);
            } else {
                if second.is_some() {
                    return Err(Error::duplicate_field(self.fields[1]));
                }
                second = Some(map.next_value()?);
            }
        }
        let first = first.ok_or_else(|| Error::missing_field(self.fields[0]))?;
        let second = second.ok_or_else(|| Error::missing_field(self.fields[1]))?;
        Ok((first, second))
    }
}

/// Reads the struct `name` of the two `fields`.
fn deserialize_pair<'de, D, A, B>(
    deserializer: D,
    name: &'static str,
    fields: &'static [&'static str; 2],
) -> Result<(A, B), D::Error>
where
    D: Deserializer<'de>,
    A: Deserialize<'de>,
    B: Deserialize<'de>,
{
    deserializer.deserialize_struct(
        name,
        fields,
        PairVisitor {
            name,
            fields,
            marker: PhantomData,
        },
    )
}

impl<'de, Idx: Deserialize<'de>> Deserialize<'de> for Range<Idx> {
    fn deserialize<D>(deserializer: D) -> Result<Range<Idx>, D::Error>
    where
        D: Deserializer<'de>,
    {
        let (start, end) = deserialize_pair(deserializer, "Range", &["start", "end"])?;
        Ok(start..end)
    }
}

impl<'de, Idx: Deserialize<'de>> Deserialize<'de> for RangeInclusive<Idx> {
    fn deserialize<D>(deserializer: D) -> Result<RangeInclusive<Idx>, D::Error>
    where
        D: Deserializer<'de>,
    {
        let (start, end) = deserialize_pair(deserializer, "RangeInclusive", &["start", "end"])?;
        Ok(RangeInclusive::new(start, end))
    }
}

/// Seconds and nanoseconds as a duration; nanoseconds past a second carry
/// into the seconds, which must not overflow.
fn duration<E: Error>(secs: u64, nanos: u32, what: &str) -> Result<Duration, E> {
    let carry = u64::from(nanos / 1_000_000_000);
    match secs.checked_add(carry) {
        Some(_) => Ok(Duration::new(secs, nanos)),
        None => Err(E::custom(format_args!("overflow deserializing {}", what))),
    }
}

impl<'de> Deserialize<'de> for Duration {
    fn deserialize<D>(deserializer: D) -> Result<Duration, D::Error>
    where
        D: Deserializer<'de>,
    {
        let (secs, nanos) = deserialize_pair(deserializer, "Duration", &["secs", "nanos"])?;
        duration(secs, nanos, "Duration")
    }
}

impl<'de> Deserialize<'de> for SystemTime {
    fn deserialize<D>(deserializer: D) -> Result<SystemTime, D::Error>
    where
        D: Deserializer<'de>,
    {
        let (secs, nanos) = deserialize_pair(
            deserializer,
            "SystemTime",
            &["secs_since_epoch", "nanos_since_epoch"],
        )?;
        let since = duration::<D::Error>(secs, nanos, "SystemTime")?;
        UNIX_EPOCH
            .checked_add(since)
            .ok_or_else(|| Error::custom("overflow deserializing SystemTime"))
    }
}

// --- Result and Bound ----------------------------------------------------------

const RESULT_VARIANTS: &[&str] = &["Ok", "Err"];

struct ResultVisitor<T, E> {
    marker: PhantomData<Result<T, E>>,
}

impl<'de, T: Deserialize<'de>, E: Deserialize<'de>> Visitor<'de> for ResultVisitor<T, E> {
    type Value = Result<T, E>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("enum Result")
    }

    fn visit_enum<A>(self, data: A) -> Result<Result<T, E>, A::Error>
    where
        A: EnumAccess<'de>,
    {
        let (index, variant) = data.variant_seed(Identifier {
            names: RESULT_VARIANTS,
            kind: IdentifierKind::Variant,
        })?;
        match index {
            0 => variant.newtype_variant().map(Ok),
            _ => variant.newtype_variant().map(Err),
        }
    }
}

impl<'de, T: Deserialize<'de>, E: Deserialize<'de>> Deserialize<'de> for Result<T, E> {
    fn deserialize<D>(deserializer: D) -> Result<Result<T, E>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_enum(
            "Result",
            RESULT_VARIANTS,
            ResultVisitor {
                marker: PhantomData,
            },
        )
    }
}

const BOUND_VARIANTS: &[&str] = &["Unbounded", "Included", "Excluded"];

struct BoundVisitor<T> {
    marker: PhantomData<Bound<T>>,
}

impl<'de, T: Deserialize<'de>> Visitor<'de> for BoundVisitor<T> {
    type Value = Bound<T>;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str("enum Bound")
    }

    fn visit_enum<A>(self, data: A) -> Result<Bound<T>, A::Error>
    where
        A: EnumAccess<'de>,
    {
        let (index, variant) = data.variant_seed(Identifier {
            names: BOUND_VARIANTS,
            kind: IdentifierKind::Variant,
        })?;
        match index {
            0 => variant.unit_variant().map(|()| Bound::Unbounded),
            1 => variant.newtype_variant().map(Bound::Included),
            _ => variant.newtype_variant().map(Bound::Excluded),
        }
    }
}

impl<'de, T: Deserialize<'de>> Deserialize<'de> for Bound<T> {
    fn deserialize<D>(deserializer: D) -> Result<Bound<T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        deserializer.deserialize_enum(
            "Bound",
            BOUND_VARIANTS,
            BoundVisitor {
                marker: PhantomData,
            },
        )
    }
}

// --- addresses, paths, OS strings ------------------------------------------------

/// Reads a value from a string through its `FromStr`, whose error is the
/// message.
struct FromStrVisitor<T> {
    expecting: &'static str,
    marker: PhantomData<T>,
}

impl<T> Visitor<'_> for FromStrVisitor<T>
where
    T: FromStr,
    T::Err: fmt::Display,
{
    type Value = T;

    fn expecting(&self, formatter: &mut fmt::Formatter<'_>) -> fmt::Result {
        formatter.write_str(self.expecting)
    }

    fn visit_str<E: Error>(self, v: &str) -> Result<T, E> {
        v.parse().map_err(Error::custom)
    }

    fn visit_bytes<E: Error>(self, v: &[u8]) -> Result<T, E> {
        match std::str::from_utf8(v) {
            Ok(text) => self.visit_str(text),
            Err(_) => Err(Error::invalid_value(Unexpected::Bytes(v), &self)),
        }
    }
}

/// Implements `Deserialize` for types read from their display strings.
macro_rules! from_str_impl {
    ($($ty:ident, $expecting:expr;)*) => {
        $(
            impl<'de> Deserialize<'de> for $ty {
                fn deserialize<D>(deserializer: D) -> Result<$ty, D::Error>
                where
                    D: Deserializer<'de>,
                {
                    deserializer.deserialize_str(FromStrVisitor {
                        expecting: $expecting,
                        marker: PhantomData,
                    })
                }
            }
        )*
    };
}

from_str_impl! {
    IpAddr, "IP address";
    Ipv4Addr, "IPv4 address";
    Ipv6Addr, "IPv6 address";
    SocketAddr, "socket address";
    SocketAddrV4, "IPv4 socket address";
    SocketAddrV6, "IPv6 socket address";
}

impl<'de> Deserialize<'de> for PathBuf {
    fn deserialize<D>(deserializer: D) -> Result<PathBuf, D::Error>
    where
        D: Deserializer<'de>,
    {
        String::deserialize(deserializer).map(PathBuf::from)
    }
}

impl<'de> Deserialize<'de> for Box<Path> {
    fn deserialize<D>(deserializer: D) -> Result<Box<Path>, D::Error>
    where
        D: Deserializer<'de>,
    {
        PathBuf::deserialize(deserializer).map(PathBuf::into_boxed_path)
    }
}

/// A path borrowed from the input, which must lend its strings.
impl<'de: 'a, 'a> Deserialize<'de> for &'a Path {
    fn deserialize<D>(deserializer: D) -> Result<&'a Path, D::Error>
    where
        D: Deserializer<'de>,
    {
        <&'a str>::deserialize(deserializer).map(Path::new)
    }
}

impl<'de> Deserialize<'de> for OsString {
    fn deserialize<D>(deserializer: D) -> Result<OsString, D::Error>
    where
        D: Deserializer<'de>,
    {
        String::deserialize(deserializer).map(OsString::from)
    }
}
