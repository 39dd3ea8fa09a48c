// The derives leave the item itself as it was written.
use vorna_smoke::{Point, Record};

#[test]
fn derived_items_stay_usable() {
    let point = Point { x: 1, y_pos: 2 };
    assert_eq!(point, Point { x: 1, y_pos: 2 });
    let record = Record { value: vec![1, 2], point };
    assert_eq!(record.value.len(), 2);
    assert_eq!(record.point.y_pos, 2);
}
