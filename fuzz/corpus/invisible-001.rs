#[derive(Serialize, Deserialize)]
#[vorna(tag = "kind", bound = "T: Clone")]
enum Event<T> where $(T): Clone {
    Started { at: $(u64), #[vorna(default)] by: $(Option<T>) },
    Stopped,
    Moved($(T)),
}
