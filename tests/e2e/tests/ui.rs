//! Compile-error tests: every `tests/ui/*.rs` fixture is compiled by rustc as
//! a library against the derive and the runtime that this test was built
//! with, and its error output must equal the fixture's `.stderr` file, with
//! the fixture directory written as `$DIR`.
//!
//! `VORNA_UI_BLESS=1 cargo test -p vorna_e2e --test ui` rewrites the expected
//! files from the actual output (and removes those whose fixture is gone).
//! Read every rewritten file before committing it: it is the test.
//!
//! The expected files hold the compiler's own wording around our messages
//! (the source lines, carets, notes on type errors), so a new Rust release
//! may need them rewritten; our messages and spans must not change then.

#![deny(warnings)]

use std::ffi::OsString;
use std::fmt::Write as _;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::Mutex;
use std::time::SystemTime;

/// The directory of the fixtures.
fn ui_dir() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR"))
        .join("../ui")
        .canonicalize()
        .expect("the fixture directory tests/ui exists")
}

/// The built crates a fixture is compiled against.
struct Artifacts {
    /// The derive crate's shared library.
    derive: PathBuf,
    /// The runtime library's rlib.
    runtime: PathBuf,
    /// The directory holding both, for the runtime's own dependencies.
    deps: PathBuf,
}

/// The newest file in `dir` whose name is `prefix`, a hash, then `suffix`.
/// Old builds of a crate stay beside the current one (another feature set,
/// an earlier hash), and the current one is the last that was written.
fn newest(dir: &Path, prefix: &str, suffix: &str) -> Option<PathBuf> {
    let mut best: Option<(SystemTime, PathBuf)> = None;
    for entry in fs::read_dir(dir).ok()? {
        let Ok(entry) = entry else { continue };
        let name = entry.file_name();
        let Some(name) = name.to_str() else { continue };
        let Some(hash) = name
            .strip_prefix(prefix)
            .and_then(|rest| rest.strip_suffix(suffix))
        else {
            continue;
        };
        if hash.is_empty() || !hash.bytes().all(|b| b.is_ascii_hexdigit()) {
            continue;
        }
        let Ok(modified) = entry.metadata().and_then(|m| m.modified()) else {
            continue;
        };
        if best.as_ref().is_none_or(|(time, _)| modified > *time) {
            best = Some((modified, entry.path()));
        }
    }
    best.map(|(_, path)| path)
}

/// Finds the derive and the runtime among the dependencies of this test.
///
/// Cargo puts the test executable in `<target>/<profile>/deps`, next to the
/// libraries it was linked with. When building for an explicit target the
/// executable is in `<target>/<triple>/<profile>/deps` while the derive, a
/// host crate, stays in `<target>/<profile>/deps`.
fn find_artifacts() -> Artifacts {
    let exe = std::env::current_exe().expect("the test knows its own path");
    let deps = exe
        .parent()
        .expect("the test sits in a directory")
        .to_path_buf();
    let derive_name = (
        format!("{}vorna_derive-", std::env::consts::DLL_PREFIX),
        std::env::consts::DLL_SUFFIX,
    );
    let mut derive = newest(&deps, &derive_name.0, derive_name.1);
    if derive.is_none() {
        let profile = deps.parent().and_then(Path::file_name);
        let target = deps.ancestors().nth(3);
        if let (Some(profile), Some(target)) = (profile, target) {
            derive = newest(
                &target.join(profile).join("deps"),
                &derive_name.0,
                derive_name.1,
            );
        }
    }
    let runtime = newest(&deps, "libvorna-", ".rlib");
    match (derive, runtime) {
        (Some(derive), Some(runtime)) => Artifacts {
            derive,
            runtime,
            deps,
        },
        (derive, runtime) => panic!(
            "cannot find the built crates in {}: derive {:?}, runtime {:?}",
            deps.display(),
            derive,
            runtime
        ),
    }
}

/// The compiler: `RUSTC` when set, as cargo and build tools name it.
fn rustc() -> OsString {
    std::env::var_os("RUSTC").unwrap_or_else(|| "rustc".into())
}

/// The fixtures, sorted by name.
fn fixtures(dir: &Path) -> Vec<PathBuf> {
    let mut fixtures: Vec<PathBuf> = fs::read_dir(dir)
        .expect("the fixture directory is readable")
        .map(|entry| entry.expect("a directory entry").path())
        .filter(|path| path.extension().is_some_and(|ext| ext == "rs"))
        .collect();
    fixtures.sort();
    fixtures
}

/// Compiles one fixture and returns its normalised error output.
fn compile(fixture: &Path, artifacts: &Artifacts, out_dir: &Path, dir: &Path) -> String {
    let name = fixture.file_stem().unwrap().to_str().unwrap();
    let output = Command::new(rustc())
        .arg("--edition=2021")
        .args(["--crate-type", "lib", "--crate-name", name])
        .args(["--emit", "metadata", "--color", "never"])
        .arg("--out-dir")
        .arg(out_dir)
        .arg("--extern")
        .arg(extern_arg("vorna_derive", &artifacts.derive))
        .arg("--extern")
        .arg(extern_arg("vorna", &artifacts.runtime))
        .arg("-L")
        .arg(extern_arg("dependency", &artifacts.deps))
        .arg(fixture)
        .env_remove("RUST_BACKTRACE")
        .env_remove("RUSTFLAGS")
        .output()
        .expect("rustc runs");
    normalise(&String::from_utf8_lossy(&output.stderr), dir)
}

/// `name=path` as one argument.
fn extern_arg(name: &str, path: &Path) -> OsString {
    let mut arg = OsString::from(name);
    arg.push("=");
    arg.push(path);
    arg
}

/// Writes the fixture directory as `$DIR`, so that the output does not
/// depend on where the repository is.
fn normalise(stderr: &str, dir: &Path) -> String {
    let dir = dir
        .to_str()
        .expect("the fixture directory has a UTF-8 path");
    stderr.replace(dir, "$DIR")
}

/// A line diff of `expected` and `actual` (`-` expected only, `+` actual
/// only), from their longest common subsequence of lines.
fn diff(expected: &str, actual: &str) -> String {
    let a: Vec<&str> = expected.lines().collect();
    let b: Vec<&str> = actual.lines().collect();
    let mut lcs = vec![vec![0usize; b.len() + 1]; a.len() + 1];
    for i in (0..a.len()).rev() {
        for j in (0..b.len()).rev() {
            lcs[i][j] = if a[i] == b[j] {
                lcs[i + 1][j + 1] + 1
            } else {
                lcs[i + 1][j].max(lcs[i][j + 1])
            };
        }
    }
    let (mut i, mut j) = (0, 0);
    let mut out = String::new();
    while i < a.len() || j < b.len() {
        if i < a.len() && j < b.len() && a[i] == b[j] {
            let _ = writeln!(out, "  {}", a[i]);
            i += 1;
            j += 1;
        } else if j < b.len() && (i == a.len() || lcs[i][j + 1] >= lcs[i + 1][j]) {
            let _ = writeln!(out, "+ {}", b[j]);
            j += 1;
        } else {
            let _ = writeln!(out, "- {}", a[i]);
            i += 1;
        }
    }
    out
}

#[test]
fn ui() {
    let dir = ui_dir();
    let artifacts = find_artifacts();
    let bless = std::env::var_os("VORNA_UI_BLESS").is_some_and(|v| !v.is_empty() && v != "0");
    let out_dir = Path::new(env!("CARGO_TARGET_TMPDIR")).join("ui");
    fs::create_dir_all(&out_dir).expect("the output directory can be made");
    let fixtures = fixtures(&dir);
    assert!(!fixtures.is_empty(), "no fixture in {}", dir.display());

    // Each fixture is one rustc run; a few at a time.
    let failures = Mutex::new(Vec::<String>::new());
    let next = Mutex::new(0usize);
    let workers = std::thread::available_parallelism().map_or(2, |n| n.get().min(4));
    std::thread::scope(|scope| {
        for _ in 0..workers {
            scope.spawn(|| loop {
                let index = {
                    let mut next = next.lock().unwrap();
                    *next += 1;
                    *next - 1
                };
                let Some(fixture) = fixtures.get(index) else {
                    break;
                };
                let actual = compile(fixture, &artifacts, &out_dir, &dir);
                let expected_path = fixture.with_extension("stderr");
                if bless {
                    fs::write(&expected_path, &actual).expect("the expected file can be written");
                    continue;
                }
                let Ok(expected) = fs::read_to_string(&expected_path) else {
                    failures.lock().unwrap().push(format!(
                        "{}: no expected file {}; its output is:\n{}",
                        fixture.display(),
                        expected_path.display(),
                        actual
                    ));
                    continue;
                };
                if expected != actual {
                    failures.lock().unwrap().push(format!(
                        "{}: the error output differs from {} (- expected, + actual):\n{}",
                        fixture.display(),
                        expected_path.display(),
                        diff(&expected, &actual)
                    ));
                }
            });
        }
    });

    // An expected file whose fixture was removed or renamed.
    for entry in fs::read_dir(&dir).unwrap() {
        let path = entry.unwrap().path();
        if path.extension().is_some_and(|ext| ext == "stderr")
            && !path.with_extension("rs").exists()
        {
            if bless {
                fs::remove_file(&path).expect("a stale expected file can be removed");
            } else {
                failures.lock().unwrap().push(format!(
                    "{}: no fixture for this expected file",
                    path.display()
                ));
            }
        }
    }

    let mut failures = failures.into_inner().unwrap();
    failures.sort();
    assert!(
        failures.is_empty(),
        "{} of {} fixtures failed; VORNA_UI_BLESS=1 rewrites the expected files\n\n{}",
        failures.len(),
        fixtures.len(),
        failures.join("\n")
    );
}
