// A hard error (unknown keyword, missing `=`, malformed list) abandons the
// rest of its `#[vorna(...)]` list; a soft one (a value that is not a
// string, a duplicate) skips only its own keyword. Other attributes of the
// item are read either way.
use vorna_derive::Serialize;

#[derive(Serialize)]
pub struct HardStopsTheList {
    // Only `foo` is reported: `bar` is never read.
    #[vorna(foo, bar)]
    #[vorna(baz)]
    pub a: u8,
}

#[derive(Serialize)]
pub struct SoftGoesOn {
    // Both are reported.
    #[vorna(rename = 1, bar)]
    pub a: u8,
}

#[derive(Serialize)]
pub struct MissingEquals {
    #[vorna(rename, qux)]
    pub a: u8,
}

#[derive(Serialize)]
#[vorna]
#[vorna()]
#[vorna = "x"]
#[vorna(rename = "ok", rename_all)]
pub struct MalformedLists {
    pub a: u8,
}

#[derive(Serialize)]
pub struct ValueAfterFlag {
    // The flag is set, then the list ends at the unexpected `=`.
    #[vorna(skip_serializing = "yes", quux)]
    pub a: u8,
}
