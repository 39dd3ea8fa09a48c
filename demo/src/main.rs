//! Derives `Serialize` on the types of a small service (its configuration,
//! the events it reports, a loosely typed value) and prints them as JSON.
//!
//! Run with `cargo run -p vorna-demo`.

use std::collections::BTreeMap;
use std::time::Duration;

use vorna::Serialize;
use vorna_derive::Serialize;

/// The service's configuration, as written to its settings file.
#[derive(Serialize)]
#[vorna(rename_all = "camelCase")]
struct ServerConfig {
    listen_address: String,
    port: u16,
    max_connections: Option<u32>,
    #[vorna(skip_serializing_if = "Vec::is_empty")]
    allowed_origins: Vec<String>,
    /// `std::time::Duration` is another crate's type with private fields:
    /// it is written through the mirror `DurationDef`.
    #[vorna(with = "DurationDef")]
    request_timeout: Duration,
    /// Its settings appear beside the others, not in an object of their own.
    #[vorna(flatten)]
    logging: Logging,
    /// Never written out.
    #[vorna(skip_serializing)]
    admin_password: String,
}

/// How the service logs.
#[derive(Serialize)]
#[vorna(rename_all = "kebab-case")]
struct Logging {
    log_level: Level,
    log_file: Option<String>,
}

/// A log level, written as its lower-case name.
#[derive(Serialize)]
#[vorna(rename_all = "lowercase")]
enum Level {
    #[allow(dead_code)]
    Error,
    Warn,
    Info,
}

/// Mirrors `std::time::Duration`, reading its parts through its methods.
#[derive(Serialize)]
#[vorna(remote = "Duration")]
struct DurationDef {
    #[vorna(getter = "Duration::as_secs")]
    secs: u64,
    #[vorna(getter = "Duration::subsec_millis")]
    millis: u32,
}

/// What the service reports, in the default representation: the variant's
/// name is the key of an object holding its content.
#[derive(Serialize)]
enum Event {
    Started { pid: u32, version: String },
    Stopped(i32),
    Restarting,
}

/// The same events with the variant's name inside the object.
#[derive(Serialize)]
#[vorna(tag = "type", rename_all = "snake_case")]
enum TaggedEvent {
    Started { pid: u32, version: String },
    Stopped { exit_code: i32 },
    Restarting,
}

/// The same events with the name and the content side by side.
#[derive(Serialize)]
#[vorna(tag = "event", content = "details")]
enum AdjacentEvent {
    Started { pid: u32, version: String },
    Stopped(i32),
    Restarting,
}

/// A loosely typed value: each variant is written as its content alone.
#[derive(Serialize)]
#[vorna(untagged)]
enum Value {
    Number(f64),
    Text(String),
    List(Vec<Value>),
    Object(BTreeMap<String, Value>),
    Null,
}

/// Prints a titled JSON document.
fn show<T: Serialize>(title: &str, value: &T) {
    let json = vorna_json::to_string_pretty(value).expect("the demo's values are valid JSON");
    println!("# {title}\n{json}\n");
}

fn main() {
    let config = ServerConfig {
        listen_address: "0.0.0.0".to_owned(),
        port: 8080,
        max_connections: None,
        allowed_origins: vec!["https://example.org".to_owned()],
        request_timeout: Duration::from_millis(2500),
        logging: Logging {
            log_level: Level::Info,
            log_file: Some("/var/log/service.log".to_owned()),
        },
        admin_password: "not for the file".to_owned(),
    };
    show(
        "configuration: rename_all, flatten, a remote type, skipped fields",
        &config,
    );
    println!(
        "(the {}-character admin password is not written)\n",
        config.admin_password.len()
    );

    let version = || "1.4.0 \"stable\"".to_owned();
    show(
        "events, externally tagged",
        &[
            Event::Started {
                pid: 4242,
                version: version(),
            },
            Event::Stopped(-1),
            Event::Restarting,
        ],
    );
    show(
        "events, internally tagged",
        &[
            TaggedEvent::Started {
                pid: 4242,
                version: version(),
            },
            TaggedEvent::Stopped { exit_code: 0 },
            TaggedEvent::Restarting,
        ],
    );
    show(
        "events, adjacently tagged",
        &[
            AdjacentEvent::Started {
                pid: 4242,
                version: version(),
            },
            AdjacentEvent::Stopped(-1),
            AdjacentEvent::Restarting,
        ],
    );

    let mut object = BTreeMap::new();
    object.insert(
        "name".to_owned(),
        Value::Text("tab\there, quote \" and backslash \\".to_owned()),
    );
    object.insert(
        "sizes".to_owned(),
        Value::List(vec![Value::Number(1.0), Value::Number(2.5)]),
    );
    object.insert("missing".to_owned(), Value::Null);
    show(
        "an untagged value, with escaped strings",
        &Value::Object(object),
    );

    let logging = Logging {
        log_level: Level::Warn,
        log_file: None,
    };
    println!(
        "# compact\n{}",
        vorna_json::to_string(&logging).expect("valid JSON")
    );
}
