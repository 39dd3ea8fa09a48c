//! Derives `Serialize` and `Deserialize` on the types of a small service
//! (its configuration, the events it reports, a loosely typed value), reads
//! them from JSON text, writes them back, and shows the errors a bad
//! document gets.
//!
//! Run with `cargo run -p vorna-demo`.

use std::collections::BTreeMap;
use std::fmt::Debug;
use std::time::Duration;

use vorna::{Deserialize, Serialize};

/// The service's configuration, as written in its settings file.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug)]
#[vorna(rename_all = "camelCase")]
struct ServerConfig {
    /// Older files call it `address`.
    #[vorna(alias = "address")]
    listen_address: String,
    port: u16,
    max_connections: Option<u32>,
    #[vorna(default, skip_serializing_if = "Vec::is_empty")]
    allowed_origins: Vec<String>,
    /// `std::time::Duration` is another crate's type with private fields:
    /// it goes through the mirror `DurationDef`.
    #[vorna(with = "DurationDef", default = "default_timeout")]
    request_timeout: Duration,
    /// Its settings stand beside the others, not in an object of their own.
    #[vorna(flatten)]
    logging: Logging,
    /// Read from the file, never written out.
    #[vorna(skip_serializing)]
    admin_password: Secret,
}

/// A password: read like the string it is, never shown.
#[derive(vorna_derive::Deserialize)]
#[vorna(transparent)]
struct Secret(String);

impl Debug for Secret {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("Secret(..)")
    }
}

/// The timeout when the file sets none.
fn default_timeout() -> Duration {
    Duration::from_secs(30)
}

/// How the service logs.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug)]
#[vorna(rename_all = "kebab-case")]
struct Logging {
    #[vorna(default)]
    log_level: Level,
    log_file: Option<String>,
}

/// A log level, written as its lower-case name.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug, Default)]
#[vorna(rename_all = "lowercase")]
enum Level {
    Error,
    #[default]
    Warn,
    Info,
}

/// Mirrors `std::time::Duration`, reading its parts through its methods
/// and building it back from them.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize)]
#[vorna(remote = "Duration")]
struct DurationDef {
    #[vorna(getter = "Duration::as_secs")]
    secs: u64,
    #[vorna(getter = "Duration::subsec_millis")]
    millis: u32,
}

impl From<DurationDef> for Duration {
    fn from(def: DurationDef) -> Duration {
        Duration::from_secs(def.secs) + Duration::from_millis(def.millis.into())
    }
}

/// What the service reports, in the default representation: the variant's
/// name is the key of an object holding its content.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug)]
enum Event {
    Started { pid: u32, version: String },
    Stopped(i32),
    Restarting,
}

/// The same events with the variant's name inside the object.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug)]
#[vorna(tag = "type", rename_all = "snake_case")]
enum TaggedEvent {
    Started { pid: u32, version: String },
    Stopped { exit_code: i32 },
    Restarting,
}

/// The same events with the name and the content side by side.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug)]
#[vorna(tag = "event", content = "details")]
enum AdjacentEvent {
    Started { pid: u32, version: String },
    Stopped(i32),
    Restarting,
}

/// A loosely typed value: each variant is written as its content alone and
/// read as the first variant the content fits.
#[derive(vorna_derive::Serialize, vorna_derive::Deserialize, Debug)]
#[vorna(untagged)]
enum Value {
    Number(f64),
    Text(String),
    List(Vec<Value>),
    Object(BTreeMap<String, Value>),
    Null,
}

/// Limits that refuse any key they do not know.
#[derive(vorna_derive::Deserialize, Debug)]
#[vorna(deny_unknown_fields)]
#[allow(dead_code)]
struct Limits {
    max_body: u64,
}

/// The configuration file: defaults left out, an old key name, a key the
/// service does not know.
const CONFIG: &str = r#"{
  "address": "0.0.0.0",
  "port": 8080,
  "maxConnections": null,
  "log-file": "/var/log/service.log",
  "adminPassword": "hunter2",
  "comment": "unknown keys are skipped"
}"#;

/// Reads `json` as a `T`, prints what was read and what it writes back.
fn round_trip<'de, T>(title: &str, json: &'de str) -> T
where
    T: Deserialize<'de> + Serialize + Debug,
{
    let value: T = vorna_json::from_str(json).expect("the demo's documents are valid");
    let written = vorna_json::to_string(&value).expect("the demo's values are valid JSON");
    println!("# {title}\n  read:    {value:?}\n  written: {written}\n");
    value
}

/// Reads each document of `events` as one `T`.
fn read_events<'de, T>(title: &str, events: &[&'de str])
where
    T: Deserialize<'de> + Serialize + Debug,
{
    println!("# events, {title}");
    for json in events {
        let event: T = vorna_json::from_str(json).expect("the demo's events are valid");
        let written = vorna_json::to_string(&event).expect("valid JSON");
        println!("  read {json}\n    as {event:?}, written back as {written}");
    }
    println!();
}

/// Prints the error that reading `json` as a `T` gives.
fn show_error<'de, T>(what: &str, json: &'de str)
where
    T: Deserialize<'de> + Debug,
{
    match vorna_json::from_str::<T>(json) {
        Ok(value) => println!("  {what}: unexpectedly read {value:?}"),
        Err(error) => println!(
            "  {what}:\n    {}\n    error: {error}",
            json.replace('\n', "\n    ")
        ),
    }
}

/// The configuration file as shown: its password masked.
fn shown_config() -> String {
    CONFIG.replace(r#""adminPassword": "hunter2""#, r#""adminPassword": "*******""#)
}

fn main() {
    println!("# the configuration file\n{}\n", shown_config());
    let config: ServerConfig = round_trip(
        "configuration: defaults filled in, an alias, an unknown key skipped",
        CONFIG,
    );
    println!(
        "(timeout {:?} from its default function; the {}-character password is read, not written)\n",
        config.request_timeout,
        config.admin_password.0.len()
    );

    read_events::<Event>(
        "externally tagged",
        &[
            r#"{"Started":{"pid":4242,"version":"1.4.0"}}"#,
            r#"{"Stopped":-1}"#,
            r#""Restarting""#,
        ],
    );
    read_events::<TaggedEvent>(
        "internally tagged (the tag may stand anywhere)",
        &[
            r#"{"pid":4242,"type":"started","version":"1.4.0"}"#,
            r#"{"type":"stopped","exit_code":0}"#,
            r#"{"type":"restarting"}"#,
        ],
    );
    read_events::<AdjacentEvent>(
        "adjacently tagged (either key first)",
        &[
            r#"{"details":{"pid":4242,"version":"1.4.0"},"event":"Started"}"#,
            r#"{"event":"Stopped","details":-1}"#,
            r#"{"event":"Restarting"}"#,
        ],
    );

    round_trip::<Value>(
        "an untagged value, with escaped strings",
        r#"{"name": "tab\there, \"quoted\"", "sizes": [1, 2.5], "missing": null}"#,
    );

    println!("# errors, with their position");
    show_error::<ServerConfig>(
        "a missing field",
        r#"{"listenAddress": "::1", "log-file": null}"#,
    );
    show_error::<ServerConfig>(
        "a wrong type",
        "{\"listenAddress\": \"::1\",\n \"port\": \"eighty\"}",
    );
    show_error::<Event>("an unknown variant", r#"{"Crashed": 3}"#);
    show_error::<Limits>(
        "an unknown key where none is allowed",
        r#"{"max_body": 1024, "max_head": 64}"#,
    );
    show_error::<Vec<Event>>("broken JSON", "[\"Restarting\",\n  {\"Stopped\" 1}]");
}

#[cfg(test)]
mod tests {
    use super::*;

    /// Writes `value`, reads the text back and writes it again: the two
    /// texts agree when nothing was lost on the way.
    fn assert_round_trip<T>(value: &T)
    where
        T: Serialize + for<'de> Deserialize<'de>,
    {
        let written = vorna_json::to_string(value).unwrap();
        let read: T = vorna_json::from_str(&written).unwrap();
        assert_eq!(vorna_json::to_string(&read).unwrap(), written);
        let pretty = vorna_json::to_string_pretty(value).unwrap();
        let read: T = vorna_json::from_str(&pretty).unwrap();
        assert_eq!(vorna_json::to_string(&read).unwrap(), written);
    }

    #[test]
    fn every_demo_type_round_trips() {
        let config: ServerConfig = vorna_json::from_str(CONFIG).unwrap();
        assert_eq!(config.listen_address, "0.0.0.0");
        assert_eq!(config.request_timeout, default_timeout());
        assert_eq!(config.admin_password.0, "hunter2");
        assert!(!shown_config().contains("hunter2"));
        assert!(!format!("{config:?}").contains("hunter2"));
        // The password is not written, so it comes back empty; the rest
        // survives.
        let written = vorna_json::to_string(&config).unwrap();
        let with_password = format!("{},\"adminPassword\":\"\"}}", &written[..written.len() - 1]);
        let read: ServerConfig = vorna_json::from_str(&with_password).unwrap();
        assert_eq!(vorna_json::to_string(&read).unwrap(), written);

        for event in [
            Event::Started { pid: 1, version: "a\"b".to_owned() },
            Event::Stopped(-3),
            Event::Restarting,
        ] {
            assert_round_trip(&event);
        }
        for event in [
            TaggedEvent::Started { pid: 1, version: "v".to_owned() },
            TaggedEvent::Stopped { exit_code: 2 },
            TaggedEvent::Restarting,
        ] {
            assert_round_trip(&event);
        }
        for event in [
            AdjacentEvent::Started { pid: 1, version: "v".to_owned() },
            AdjacentEvent::Stopped(2),
            AdjacentEvent::Restarting,
        ] {
            assert_round_trip(&event);
        }
        let mut object = BTreeMap::new();
        object.insert("k".to_owned(), Value::List(vec![Value::Null, Value::Number(0.5)]));
        object.insert("t".to_owned(), Value::Text("\u{1F600}\n".to_owned()));
        assert_round_trip(&Value::Object(object));
        assert_round_trip(&Logging { log_level: Level::Error, log_file: None });
    }

    #[test]
    fn bad_documents_are_refused_with_their_position() {
        let error = vorna_json::from_str::<ServerConfig>(r#"{"listenAddress": "::1"}"#)
            .unwrap_err()
            .to_string();
        assert_eq!(error, "missing field `port` at line 1 column 24");
        let error = vorna_json::from_str::<Limits>(r#"{"max_body": 1, "x": 2}"#)
            .unwrap_err()
            .to_string();
        assert_eq!(error, "unknown field `x`, expected `max_body` at line 1 column 19");
    }
}
