//! `Deserialize` for the standard types.

use std::borrow::Cow;
use std::collections::{BTreeMap, HashMap};
use std::fmt;
use std::hash::{BuildHasher, Hash};
use std::marker::PhantomData;

use crate::de::{Deserialize, Deserializer, Error, MapAccess, SeqAccess, Unexpected, Visitor};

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

// --- Box -------------------------------------------------------------------

impl<'de, T: Deserialize<'de>> Deserialize<'de> for Box<T> {
    fn deserialize<D>(deserializer: D) -> Result<Box<T>, D::Error>
    where
        D: Deserializer<'de>,
    {
        T::deserialize(deserializer).map(Box::new)
    }
}

impl<'de> Deserialize<'de> for Box<str> {
    fn deserialize<D>(deserializer: D) -> Result<Box<str>, D::Error>
    where
        D: Deserializer<'de>,
    {
        String::deserialize(deserializer).map(String::into_boxed_str)
    }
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
