//! Standard-library types as fields of derived types, the way published
//! crates hold them: written to JSON and read back, map keys that JSON has to
//! write as strings, and the errors of values a type refuses.

#![deny(warnings)]

use std::borrow::Cow;
use std::cell::{Cell, RefCell};
use std::cmp::Reverse;
use std::collections::{BTreeMap, BTreeSet, BinaryHeap, HashMap, HashSet, LinkedList, VecDeque};
use std::ffi::OsString;
use std::fmt::Debug;
use std::marker::PhantomData;
use std::net::{IpAddr, Ipv4Addr, Ipv6Addr, SocketAddr, SocketAddrV4, SocketAddrV6};
use std::num::{NonZeroI64, NonZeroU128, NonZeroU32, NonZeroU8, Saturating, Wrapping};
use std::ops::{Bound, Range, RangeInclusive};
use std::path::{Path, PathBuf};
use std::rc::{self, Rc};
use std::sync::atomic::{AtomicBool, AtomicI64, AtomicU32, AtomicUsize, Ordering};
use std::sync::{self as sync, Arc, Mutex, RwLock};
use std::time::{Duration, SystemTime, UNIX_EPOCH};

use vorna::{Deserialize, Serialize};
use vorna_derive::{Deserialize, Serialize};
use vorna_test::{assert_de_tokens, assert_tokens, Token};

/// Every field compares by value, so the whole value is checked at once.
#[derive(Serialize, Deserialize, Debug, PartialEq)]
struct Comparable<'a> {
    wide_signed: i128,
    wide_unsigned: u128,
    narrow_signed: i128,
    hash_set: HashSet<String>,
    btree_set: BTreeSet<u8>,
    deque: VecDeque<i32>,
    list: LinkedList<char>,
    boxed_slice: Box<[u16]>,
    boxed_str: Box<str>,
    rc_str: Rc<str>,
    arc_str: Arc<str>,
    arc_slice: Arc<[u8]>,
    cow_slice: Cow<'a, [u8]>,
    results: Vec<Result<u8, String>>,
    duration: Duration,
    time: SystemTime,
    non_zero: (NonZeroU8, NonZeroI64, NonZeroU128),
    wrapping: Wrapping<u32>,
    saturating: Saturating<i8>,
    reverse: Reverse<u8>,
    range: Range<u32>,
    range_inclusive: RangeInclusive<i16>,
    bounds: Vec<Bound<u8>>,
    ip: Vec<IpAddr>,
    ipv4: Ipv4Addr,
    ipv6: Ipv6Addr,
    socket: Vec<SocketAddr>,
    socket_v4: SocketAddrV4,
    socket_v6: SocketAddrV6,
    path: PathBuf,
    boxed_path: Box<Path>,
    #[vorna(borrow)]
    borrowed_path: &'a Path,
    os: OsString,
    unit: (),
    phantom: PhantomData<&'a ()>,
    option: Option<Box<u8>>,
    empty_array: [u8; 0],
    long_array: [u16; 40],
    nested: Option<Box<Comparable<'a>>>,
}

/// Types without `PartialEq` (or whose equality would not show a wrong
/// read): compared by their contents.
#[derive(Serialize, Deserialize, Debug)]
struct Shared {
    rc: Rc<String>,
    arc: Arc<Vec<u8>>,
    cell: Cell<u16>,
    ref_cell: RefCell<Vec<String>>,
    mutex: Mutex<Option<i8>>,
    rw_lock: RwLock<BTreeMap<String, u8>>,
    heap: BinaryHeap<u32>,
    flag: AtomicBool,
    counter: AtomicU32,
    signed: AtomicI64,
    size: AtomicUsize,
    rc_target: Rc<u8>,
    rc_weak: rc::Weak<u8>,
    sync_weak: sync::Weak<u8>,
}

fn comparable<'a>(path_text: &'a str, nested: Option<Box<Comparable<'a>>>) -> Comparable<'a> {
    let mut long_array = [0u16; 40];
    for (i, slot) in long_array.iter_mut().enumerate() {
        *slot = (i * 1000) as u16;
    }
    Comparable {
        wide_signed: i128::MIN,
        wide_unsigned: u128::MAX,
        narrow_signed: -5,
        hash_set: ["a", "b\"c"].iter().map(|s| s.to_string()).collect(),
        btree_set: [3, 1, 2].into(),
        deque: [-1, 0, 1].into(),
        list: ['x', '\u{e9}'].into_iter().collect(),
        boxed_slice: vec![1, 65535].into_boxed_slice(),
        boxed_str: "boxed".into(),
        rc_str: "rc".into(),
        arc_str: "arc".into(),
        arc_slice: vec![9, 8].into(),
        cow_slice: Cow::Borrowed(&[4, 5, 6]),
        results: vec![Ok(7), Err("bad".to_string())],
        duration: Duration::new(86_400, 999_999_999),
        time: UNIX_EPOCH + Duration::new(1_700_000_000, 123),
        non_zero: (
            NonZeroU8::new(255).unwrap(),
            NonZeroI64::new(i64::MIN).unwrap(),
            NonZeroU128::new(1 << 100).unwrap(),
        ),
        wrapping: Wrapping(u32::MAX),
        saturating: Saturating(-128),
        reverse: Reverse(4),
        range: 3..10,
        range_inclusive: -2..=2,
        bounds: vec![Bound::Unbounded, Bound::Included(1), Bound::Excluded(2)],
        ip: vec![
            IpAddr::V4(Ipv4Addr::new(10, 0, 0, 1)),
            IpAddr::V6(Ipv6Addr::LOCALHOST),
        ],
        ipv4: Ipv4Addr::BROADCAST,
        ipv6: "fe80::1:2".parse().unwrap(),
        socket: vec![
            "127.0.0.1:8080".parse().unwrap(),
            "[::1]:443".parse().unwrap(),
        ],
        socket_v4: "192.168.1.1:22".parse().unwrap(),
        socket_v6: "[2001:db8::7]:65535".parse().unwrap(),
        path: PathBuf::from("/var/lib/data.json"),
        boxed_path: Path::new("relative/dir").into(),
        borrowed_path: Path::new(path_text),
        os: OsString::from("os text"),
        unit: (),
        phantom: PhantomData,
        option: Some(Box::new(3)),
        empty_array: [],
        long_array,
        nested,
    }
}

fn shared() -> Shared {
    let strong = Rc::new(5u8);
    Shared {
        rc: Rc::new("shared".to_string()),
        arc: Arc::new(vec![1, 2, 3]),
        cell: Cell::new(40_000),
        ref_cell: RefCell::new(vec!["x".to_string()]),
        mutex: Mutex::new(Some(-3)),
        rw_lock: RwLock::new([("k".to_string(), 1)].into()),
        heap: [5, 1, 9].into(),
        flag: AtomicBool::new(true),
        counter: AtomicU32::new(u32::MAX),
        signed: AtomicI64::new(-1),
        size: AtomicUsize::new(77),
        rc_weak: Rc::downgrade(&strong),
        rc_target: strong,
        sync_weak: sync::Weak::new(),
    }
}

#[test]
fn comparable_types_round_trip_through_json() {
    let value = comparable("/borrowed/path", Some(Box::new(comparable("inner", None))));
    let text = vorna_json::to_string(&value).unwrap();
    // Spot checks of the written shapes, which other readers depend on.
    for piece in [
        r#""wide_signed":-170141183460469231731687303715884105728"#,
        r#""wide_unsigned":340282366920938463463374607431768211455"#,
        r#""results":[{"Ok":7},{"Err":"bad"}]"#,
        r#""duration":{"secs":86400,"nanos":999999999}"#,
        r#""time":{"secs_since_epoch":1700000000,"nanos_since_epoch":123}"#,
        r#""non_zero":[255,-9223372036854775808,1267650600228229401496703205376]"#,
        r#""range":{"start":3,"end":10}"#,
        r#""range_inclusive":{"start":-2,"end":2}"#,
        r#""bounds":["Unbounded",{"Included":1},{"Excluded":2}]"#,
        r#""ip":["10.0.0.1","::1"]"#,
        r#""socket":["127.0.0.1:8080","[::1]:443"]"#,
        r#""socket_v6":"[2001:db8::7]:65535""#,
        r#""borrowed_path":"/borrowed/path""#,
        r#""empty_array":[]"#,
        r#""reverse":4"#,
        r#""saturating":-128"#,
    ] {
        assert!(text.contains(piece), "{} missing from {}", piece, text);
    }
    let back: Comparable<'_> = vorna_json::from_str(&text).unwrap();
    assert_eq!(back, value);
    // The path is lent from the text rather than copied.
    let range = text.as_bytes().as_ptr_range();
    let path_start = back.borrowed_path.as_os_str().as_encoded_bytes().as_ptr();
    assert!(range.contains(&path_start));
    // And the pretty form reads back the same.
    let pretty = vorna_json::to_string_pretty(&value).unwrap();
    assert_eq!(
        vorna_json::from_str::<Comparable<'_>>(&pretty).unwrap(),
        value
    );
}

#[test]
fn shared_and_interior_types_round_trip_by_content() {
    let value = shared();
    let text = vorna_json::to_string(&value).unwrap();
    // A live weak pointer writes its target, a dangling one nothing; read
    // back, no strong pointer holds a target, so both are empty.
    assert!(text.contains(r#""rc_weak":5,"sync_weak":null"#), "{}", text);
    let back: Shared = vorna_json::from_str(&text).unwrap();
    assert_eq!(*back.rc, "shared");
    assert_eq!(*back.arc, [1, 2, 3]);
    assert_eq!(back.cell.get(), 40_000);
    assert_eq!(*back.ref_cell.borrow(), ["x"]);
    assert_eq!(*back.mutex.lock().unwrap(), Some(-3));
    assert_eq!(back.rw_lock.read().unwrap().get("k"), Some(&1));
    assert_eq!(back.heap.into_sorted_vec(), [1, 5, 9]);
    assert!(back.flag.load(Ordering::SeqCst));
    assert_eq!(back.counter.load(Ordering::SeqCst), u32::MAX);
    assert_eq!(back.signed.load(Ordering::SeqCst), -1);
    assert_eq!(back.size.load(Ordering::SeqCst), 77);
    assert!(back.rc_weak.upgrade().is_none());
    assert!(back.sync_weak.upgrade().is_none());
}

#[test]
fn locks_and_cells_in_use_are_errors_not_panics() {
    let value = shared();
    let _borrowed = value.ref_cell.borrow_mut();
    assert_eq!(
        vorna_json::to_string(&value).unwrap_err().to_string(),
        "already mutably borrowed"
    );
    let poisoned = Arc::new(Mutex::new(1u8));
    let clone = Arc::clone(&poisoned);
    let _ = std::thread::spawn(move || {
        let _guard = clone.lock().unwrap();
        panic!("poison the lock");
    })
    .join();
    assert_eq!(
        vorna_json::to_string(&*poisoned).unwrap_err().to_string(),
        "lock poison error while serializing"
    );
    let before_epoch = UNIX_EPOCH - Duration::from_secs(1);
    assert_eq!(
        vorna_json::to_string(&before_epoch)
            .unwrap_err()
            .to_string(),
        "SystemTime must be later than UNIX_EPOCH"
    );
}

/// Map keys of every kind JSON writes as strings, and the text they take.
#[test]
fn non_string_map_keys_are_written_as_strings() {
    #[derive(Serialize, Deserialize, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
    enum Color {
        Red,
        #[vorna(rename = "dark-blue")]
        Blue,
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq, Eq, Hash, PartialOrd, Ord)]
    struct UserId(u64);

    fn check<T>(value: T, expected: &str)
    where
        T: Serialize + for<'de> Deserialize<'de> + PartialEq + Debug,
    {
        let text = vorna_json::to_string(&value).unwrap();
        assert_eq!(text, expected);
        assert_eq!(vorna_json::from_str::<T>(&text).unwrap(), value, "{}", text);
    }

    check(
        HashMap::from([(7u32, "seven")].map(|(k, v)| (k, v.to_string()))),
        r#"{"7":"seven"}"#,
    );
    check(
        BTreeMap::from([(-3i64, 1u8), (i64::MAX, 2)]),
        r#"{"-3":1,"9223372036854775807":2}"#,
    );
    check(HashMap::from([(true, ())]), r#"{"true":null}"#);
    check(
        BTreeMap::from([(false, 0u8), (true, 1)]),
        r#"{"false":0,"true":1}"#,
    );
    check(
        BTreeMap::from([('a', 1u8), ('\u{1F600}', 2)]),
        "{\"a\":1,\"\u{1F600}\":2}",
    );
    check(
        BTreeMap::from([(Color::Red, 1u8), (Color::Blue, 2)]),
        r#"{"Red":1,"dark-blue":2}"#,
    );
    check(HashMap::from([(UserId(42), 'x')]), r#"{"42":"x"}"#);
    check(
        BTreeMap::from([(i128::MIN, 1u8)]),
        r#"{"-170141183460469231731687303715884105728":1}"#,
    );
    check(
        BTreeMap::from([(u128::MAX, 1u8)]),
        r#"{"340282366920938463463374607431768211455":1}"#,
    );
    check(
        BTreeMap::from([(NonZeroU32::new(9).unwrap(), 1u8)]),
        r#"{"9":1}"#,
    );

    // A key that does not spell a value of the key type is refused.
    let cases: &[(&str, &str)] = &[
        (
            r#"{"x":1}"#,
            "invalid type: string \"x\", expected u32 at line 1 column 4",
        ),
        (
            r#"{"1.5":1}"#,
            "invalid type: string \"1.5\", expected u32 at line 1 column 6",
        ),
        (
            r#"{"-1":1}"#,
            "invalid value: integer `-1`, expected u32 at line 1 column 5",
        ),
    ];
    for (text, message) in cases {
        let err = vorna_json::from_str::<HashMap<u32, u8>>(text).unwrap_err();
        assert_eq!(err.to_string(), *message, "{}", text);
    }
    let err = vorna_json::from_str::<HashMap<bool, u8>>(r#"{"yes":1}"#).unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid type: string \"yes\", expected a boolean at line 1 column 6"
    );
    let err = vorna_json::from_str::<BTreeMap<char, u8>>(r#"{"ab":1}"#).unwrap_err();
    assert_eq!(
        err.to_string(),
        "invalid value: string \"ab\", expected a character at line 1 column 5"
    );
}

#[test]
fn refused_values_report_why() {
    fn error_of<T: for<'de> Deserialize<'de> + Debug>(text: &str) -> String {
        vorna_json::from_str::<T>(text).unwrap_err().to_string()
    }
    let cases: &[(String, &str)] = &[
        (
            error_of::<NonZeroU32>("0"),
            "invalid value: integer `0`, expected a non-zero u32 at line 1 column 1",
        ),
        (
            error_of::<IpAddr>(r#""300.1.1.1""#),
            "invalid IP address syntax at line 1 column 11",
        ),
        (
            error_of::<SocketAddr>(r#""10.0.0.1""#),
            "invalid socket address syntax at line 1 column 10",
        ),
        (
            error_of::<Duration>(r#"{"secs":1}"#),
            "missing field `nanos` at line 1 column 10",
        ),
        (
            error_of::<Duration>(r#"{"secs":1,"nanos":2,"secs":3}"#),
            "duplicate field `secs` at line 1 column 26",
        ),
        (
            error_of::<Duration>(r#"{"secs":1,"millis":2}"#),
            "unknown field `millis`, expected `secs` or `nanos` at line 1 column 18",
        ),
        (
            error_of::<Duration>(r#"{"secs":18446744073709551615,"nanos":1000000000}"#),
            "overflow deserializing Duration at line 1 column 48",
        ),
        (
            error_of::<Result<u8, u8>>(r#"{"Fine":1}"#),
            "unknown variant `Fine`, expected `Ok` or `Err` at line 1 column 7",
        ),
        (
            error_of::<u8>("340282366920938463463374607431768211455"),
            "invalid type: floating point `340282366920938500000000000000000000000.0`, \
             expected u8 at line 1 column 39",
        ),
        (
            error_of::<i128>("1e3"),
            "invalid type: floating point `1000.0`, expected i128 at line 1 column 3",
        ),
        (
            error_of::<u128>("-1"),
            "invalid value: integer `-1`, expected u128 at line 1 column 2",
        ),
    ];
    for (got, expected) in cases {
        assert_eq!(got, expected);
    }
    // A struct read from a sequence takes its fields in order.
    assert_eq!(
        vorna_json::from_str::<Duration>("[5, 6]").unwrap(),
        Duration::new(5, 6)
    );
}

/// The token format carries the 128-bit integers as tokens of their own, and
/// the standard types in the shapes they write.
#[test]
fn tokens_of_standard_types() {
    assert_tokens(&u128::MAX, &[Token::U128(u128::MAX)]);
    assert_tokens(&i128::MIN, &[Token::I128(i128::MIN)]);
    // A narrow integer token reads as a wide integer, and a wide token that
    // fits reads as a narrow one.
    assert_de_tokens(&7i128, &[Token::U8(7)]);
    assert_de_tokens(&7u8, &[Token::U128(7)]);
    assert_de_tokens(&"x".to_string(), &[Token::Char('x')]);
    assert_tokens(
        &Duration::new(1, 2),
        &[
            Token::Struct {
                name: "Duration",
                len: 2,
            },
            Token::Str("secs"),
            Token::U64(1),
            Token::Str("nanos"),
            Token::U32(2),
            Token::StructEnd,
        ],
    );
    assert_tokens(
        &Result::<u8, String>::Err("e".into()),
        &[
            Token::NewtypeVariant {
                name: "Result",
                variant: "Err",
            },
            Token::Str("e"),
        ],
    );
    assert_tokens(
        &Bound::<u8>::Unbounded,
        &[Token::UnitVariant {
            name: "Bound",
            variant: "Unbounded",
        }],
    );
    assert_tokens(
        &BTreeSet::from([2u8, 1]),
        &[
            Token::Seq { len: Some(2) },
            Token::U8(1),
            Token::U8(2),
            Token::SeqEnd,
        ],
    );
}

/// Wide integers held in an untagged or internally tagged enum, whose input
/// is buffered before a variant is chosen, come back whole.
#[test]
fn wide_integers_survive_buffered_enums() {
    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(untagged)]
    enum Amount {
        Wide(u128),
        Signed(i128),
        Text(String),
    }

    #[derive(Serialize, Deserialize, Debug, PartialEq)]
    #[vorna(tag = "kind")]
    enum Ledger {
        Entry { id: u128, delta: i128 },
    }

    assert_tokens(&Amount::Wide(u128::MAX), &[Token::U128(u128::MAX)]);
    assert_tokens(&Amount::Signed(i128::MIN), &[Token::I128(i128::MIN)]);
    assert_tokens(&Amount::Text("x".into()), &[Token::Str("x")]);
    assert_tokens(
        &Ledger::Entry {
            id: u128::MAX,
            delta: i128::MIN,
        },
        &[
            Token::Struct {
                name: "Ledger",
                len: 3,
            },
            Token::Str("kind"),
            Token::Str("Entry"),
            Token::Str("id"),
            Token::U128(u128::MAX),
            Token::Str("delta"),
            Token::I128(i128::MIN),
            Token::StructEnd,
        ],
    );
}
