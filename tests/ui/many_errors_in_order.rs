// One item with many mistakes: every one is reported, in the order the
// attributes are read (container, then each variant with its fields, then
// the order of untagged variants, then the checks of the whole item), each
// at the tokens it concerns.
use vorna_derive::Serialize;

#[derive(Serialize)]
#[vorna(rename_all = "snake", tag = "kind")]
pub enum Many {
    #[vorna(untagged)]
    First(u8),
    #[vorna(rename = 1)]
    Second {
        #[vorna(skip_serializing, skip_serializing)]
        kind: u8,
        #[vorna(borrow)]
        count: u32,
    },
    Third(u8, u8),
}
