//! Builds the C++ core (every `.cpp` under `src/`) into a static library and
//! links it, with the C++ runtime, into the proc-macro crate.
//!
//! Only the standard library is used, so the crate builds with no network and
//! no other crates. The core is always optimised, whatever the cargo profile:
//! it runs inside the compiler on every derive, also in debug builds of the
//! user's crate. The few sources that every generated token passes through
//! (`HOT_SOURCES`) are compiled at `-O2`, the rest, which runs once per item,
//! at `-Og`, which compiles in less time and costs it a few per cent. The
//! sources are compiled as a few unity files (about one per job, at most
//! seven), each including a group of sources of one level, so the headers are read
//! and their templates compiled a few times instead of once per source;
//! file-local names must therefore be unique across sources. Objects whose
//! sources and headers are older than the object, compiled with the same
//! command, are not compiled again.
//!
//! The compilers run at most `NUM_JOBS` at once, and within cargo's jobserver
//! (`CARGO_MAKEFLAGS`: `--jobserver-auth=R,W` or `--jobserver-fds=R,W`, two
//! inherited pipe descriptors, or `--jobserver-auth=fifo:PATH`): the build
//! script holds one job slot of its own, so its first compiler runs at once,
//! and each compiler running beside it first takes a token (one byte) from
//! the jobserver. A token is written back, the same byte, as soon as fewer
//! compilers run than tokens are held, also when a compile fails, so that
//! `cargo build -jN` runs at most N jobs in all. The read end is opened anew,
//! non-blocking, and asked again every few milliseconds while a compiler
//! waits: a blocking read could not be given up when the running compiles
//! end first, and the next compile must then run in the script's own slot.
//! Without a jobserver that can be used (none passed, descriptors that are
//! not an open pipe, a platform other than Linux) the compilers run
//! `NUM_JOBS` at once, as many as there are unity files.

use std::env;
use std::fs::{self, File};
use std::io::{self, Read, Write};
use std::panic::{self, AssertUnwindSafe};
use std::path::{Path, PathBuf};
use std::process::{Command, Output};
use std::sync::mpsc;
use std::thread;
use std::time::{Duration, SystemTime};

fn main() {
    let manifest_dir =
        PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").expect("CARGO_MANIFEST_DIR"));
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").expect("OUT_DIR"));
    let src_dir = manifest_dir.join("src");

    println!("cargo:rerun-if-changed=build.rs");
    println!("cargo:rerun-if-env-changed=CXX");
    println!("cargo:rerun-if-env-changed=CXXFLAGS");
    println!("cargo:rerun-if-env-changed=AR");

    let mut sources = Vec::new();
    walk(&src_dir, &mut sources)
        .unwrap_or_else(|e| fail(&format!("cannot read {}: {e}", src_dir.display())));
    sources.sort();
    let sources: Vec<PathBuf> = sources
        .into_iter()
        .filter(|p| p.extension().is_some_and(|e| e == "cpp"))
        .collect();

    // CXX may carry a wrapper or arguments ("ccache g++"): the first word is
    // the program, the rest go before our flags.
    let cxx = env::var("CXX").unwrap_or_default();
    let mut cxx_words = cxx.split_whitespace().map(str::to_string);
    let compiler = cxx_words.next().unwrap_or_else(|| "c++".to_string());
    let mut flags: Vec<String> = cxx_words.collect();
    flags.extend(["-std=c++20".into(), "-fPIC".into(), "-DNDEBUG".into()]);
    flags.push(format!("-I{}", src_dir.display()));
    // CXXFLAGS come after the optimisation level, so they can change it.
    let extra: Vec<String> = env::var("CXXFLAGS")
        .map(|e| e.split_whitespace().map(str::to_string).collect())
        .unwrap_or_default();

    let obj_dir = out_dir.join("obj");
    let jobs = env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .unwrap_or(1)
        .max(1);
    let unity_dir = out_dir.join("unity");
    let units = write_unity_files(&unity_dir, &src_dir, &sources, jobs);
    let objects = compile_all(&compiler, &flags, &extra, &unity_dir, &obj_dir, &units, jobs);

    let archiver = env::var("AR")
        .ok()
        .filter(|s| !s.is_empty())
        .unwrap_or_else(|| "ar".to_string());
    let lib = out_dir.join("libvorna_core.a");
    // A fresh archive each time, so an object whose source is gone drops out.
    let _ = fs::remove_file(&lib);
    let mut ar = Command::new(&archiver);
    ar.arg("crs").arg(&lib).args(&objects);
    check(&format!("{archiver} crs {}", lib.display()), ar.output());

    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=vorna_core");
    let target = env::var("TARGET").unwrap_or_default();
    let cxx_runtime = if target.contains("apple") {
        "c++"
    } else {
        "stdc++"
    };
    println!("cargo:rustc-link-lib={cxx_runtime}");
}

/// Collects every file under `dir`, recursively, and asks cargo to rerun the
/// build when any of them, or any directory (a file added), changes.
fn walk(dir: &Path, files: &mut Vec<PathBuf>) -> io::Result<()> {
    println!("cargo:rerun-if-changed={}", dir.display());
    let mut entries: Vec<PathBuf> = fs::read_dir(dir)?
        .map(|e| e.map(|e| e.path()))
        .collect::<io::Result<_>>()?;
    entries.sort();
    for path in entries {
        if path.is_dir() {
            walk(&path, files)?;
        } else {
            println!("cargo:rerun-if-changed={}", path.display());
            files.push(path);
        }
    }
    Ok(())
}

/// The most unity files. Each one reads the standard and core headers again
/// and compiles again the inline code its sources share, so fewer files take
/// less CPU time in all; more compile in less wall time when there are cores
/// for them (bench/README.md, "Cold build of the C++ core"): seven files, two
/// of them hot, build in about the wall time of the slowest cold file.
const MAX_UNITY_FILES: usize = 7;

/// How many times longer a hot source takes to compile at `-O2` than a cold
/// source of the same weight at `-Og` (g++ 12: 2.9 s for the hot sources'
/// 72 KB, 5.4 s for 543 KB of cold ones), so that the split can give each
/// job the same time.
const HOT_COST: u64 = 4;

/// The sources that every generated token passes through, several times
/// over (the token model, the templates, the answer's encoding), relative to
/// `src/`: compiled at `-O2`. The others run once per item or per input
/// token and compile at `-Og`, which compiles in about two thirds of the
/// time of `-O1` and costs the expansion a few per cent.
const HOT_SOURCES: &[&str] = &[
    "bridge/abi.cpp",
    "bridge/codec.cpp",
    "syntax/quote.cpp",
    "syntax/token.cpp",
];

/// One unity file and the optimisation level of its sources.
struct Unit {
    /// The unity file.
    path: PathBuf,
    /// Its optimisation flag.
    level: &'static str,
}

/// Splits the sources into unity files for `jobs` compilers, and writes
/// them. One job gets two files, one per level. The hot sources go into one
/// file, or two from six jobs on (at `-O2` one file would otherwise be the
/// last to finish); the cold ones into one file per job but the hot files'.
/// When the hot file takes less than a job's equal share of the time (two or
/// three jobs), every job gets a cold file of a full share and one more cold
/// file, compiled after the hot one by the job that compiled it, makes up
/// that job's share; otherwise the cold files are of equal cost. In each
/// file the costliest source goes first where the most room is left, and a
/// file keeps its sources in path order. A unity file whose text is
/// unchanged is left alone, so its object stays up to date.
fn write_unity_files(dir: &Path, src_dir: &Path, sources: &[PathBuf], jobs: usize) -> Vec<Unit> {
    fs::create_dir_all(dir).unwrap_or_else(|e| fail(&format!("cannot create {}: {e}", dir.display())));
    let is_hot = |p: &PathBuf| {
        let rel = p.strip_prefix(src_dir).unwrap_or(p);
        HOT_SOURCES.iter().any(|h| rel == Path::new(h))
    };
    let (hot, cold): (Vec<PathBuf>, Vec<PathBuf>) = sources.iter().cloned().partition(is_hot);
    let count = jobs.clamp(2, MAX_UNITY_FILES);
    let hot_count = if hot.is_empty() {
        0
    } else if cold.is_empty() {
        count
    } else if count >= 6 {
        2
    } else {
        1
    };
    let hot_cost = HOT_COST * total_weight(&hot);
    let cold_cost = total_weight(&cold);
    let share = (hot_cost + cold_cost) / jobs as u64;
    let cold_targets = if jobs >= 2 && hot_count == 1 && hot_cost < share {
        let mut targets = vec![share; jobs - 1];
        targets.push(share - hot_cost);
        targets
    } else {
        let cold_count = (count - hot_count) as u64;
        vec![cold_cost / cold_count.max(1); count - hot_count]
    };
    let mut groups = split_to_targets(&hot, &vec![0; hot_count]);
    let hot_groups = groups.len();
    groups.extend(split_to_targets(&cold, &cold_targets));
    let mut units = Vec::new();
    for (g, members) in groups.into_iter().enumerate() {
        let text: String = members
            .iter()
            .map(|p| format!("#include \"{}\"\n", p.display()))
            .collect();
        let path = dir.join(format!("unity{}.cpp", units.len()));
        if fs::read_to_string(&path).ok().as_deref() != Some(text.as_str()) {
            fs::write(&path, &text)
                .unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", path.display())));
        }
        let level = if g < hot_groups { "-O2" } else { "-Og" };
        units.push(Unit { path, level });
    }
    // Unity files of an earlier, longer split would only be stale.
    for stale in units.len().. {
        if fs::remove_file(dir.join(format!("unity{stale}.cpp"))).is_err() {
            break;
        }
    }
    units
}

/// Splits `sources` into at most `targets.len()` non-empty groups, each in
/// path order, the costliest source first into the group with the most room
/// left below its target cost (with equal targets: the cheapest group so
/// far). Ties go by path and by group, so the split depends only on the
/// sources.
fn split_to_targets(sources: &[PathBuf], targets: &[u64]) -> Vec<Vec<PathBuf>> {
    if targets.is_empty() {
        return Vec::new();
    }
    let weights: Vec<u64> = sources.iter().map(|p| compile_weight(p)).collect();
    let mut by_weight: Vec<usize> = (0..sources.len()).collect();
    by_weight.sort_by(|&a, &b| weights[b].cmp(&weights[a]).then(sources[a].cmp(&sources[b])));
    let mut groups: Vec<(i64, Vec<usize>)> =
        targets.iter().map(|&t| (-(t as i64), Vec::new())).collect();
    for i in by_weight {
        let roomiest = (0..groups.len())
            .min_by_key(|&g| (groups[g].0, g))
            .expect("at least one group");
        groups[roomiest].0 += weights[i] as i64;
        groups[roomiest].1.push(i);
    }
    groups
        .into_iter()
        .filter(|(_, members)| !members.is_empty())
        .map(|(_, mut members)| {
            members.sort();
            members.into_iter().map(|i| sources[i].clone()).collect()
        })
        .collect()
}

/// The summed `compile_weight` of `sources`.
fn total_weight(sources: &[PathBuf]) -> u64 {
    sources.iter().map(|p| compile_weight(p)).sum()
}

/// An estimate of what compiling `source` costs, in bytes of ordinary source
/// that compile in the same time: its size, and its share of the headers and
/// inline code every source compiles again.
fn compile_weight(source: &Path) -> u64 {
    const PER_SOURCE: u64 = 4096;
    let size = fs::metadata(source).map(|m| m.len()).unwrap_or(0);
    size + PER_SOURCE
}

/// Compiles every unity file, each at its level, up to `jobs` at once, and
/// returns the objects, in order. Fails the build with the compiler's output on an error.
fn compile_all(
    compiler: &str,
    flags: &[String],
    extra: &[String],
    src_dir: &Path,
    obj_dir: &Path,
    units: &[Unit],
    jobs: usize,
) -> Vec<PathBuf> {
    let objects: Vec<PathBuf> = units
        .iter()
        .map(|unit| {
            let src = &unit.path;
            // One flat directory, the path in the name: `ar` keeps members by
            // file name only, so `de/struct_.o` would replace `ser/struct_.o`.
            let rel = src.strip_prefix(src_dir).expect("source under src/");
            let rel = rel.with_extension("o");
            let name: Vec<String> = rel
                .iter()
                .map(|c| c.to_string_lossy().into_owned())
                .collect();
            obj_dir.join(name.join("__"))
        })
        .collect();
    let jobserver = Jobserver::from_env();
    let failures = run_tasks(units.len(), jobs, jobserver.as_ref(), |i| {
        let mut unit_flags = flags.to_vec();
        unit_flags.push(units[i].level.to_string());
        unit_flags.extend_from_slice(extra);
        compile_one(compiler, &unit_flags, &units[i].path, &objects[i])
    });
    if !failures.is_empty() {
        for message in &failures {
            eprintln!("{message}");
        }
        fail(&format!(
            "{} C++ source file(s) of the core failed to compile",
            failures.len()
        ));
    }
    objects
}

/// How often a task waiting for a jobserver token asks again.
const TOKEN_POLL: Duration = Duration::from_millis(10);

/// Runs `task(0)` .. `task(count - 1)`, each on a thread of its own, at most
/// `jobs` at once, and returns the errors. With a jobserver, a task starts
/// beside running ones only with a token, and tokens beyond one per running
/// task but the first are given back as tasks end.
fn run_tasks<F>(count: usize, jobs: usize, jobserver: Option<&Jobserver>, task: F) -> Vec<String>
where
    F: Fn(usize) -> Result<(), String> + Sync,
{
    let task = &task;
    let (done_send, done) = mpsc::channel::<Result<(), String>>();
    let mut failures = Vec::new();
    thread::scope(|scope| {
        let mut tokens: Vec<Token> = Vec::new();
        let (mut next, mut running) = (0, 0);
        while next < count || running > 0 {
            let room = next < count && running < jobs;
            // The first task runs in the build script's own job slot; each
            // one beside it needs a token.
            let may_start = room
                && (running == 0
                    || match jobserver.map(Jobserver::try_acquire) {
                        None => true,
                        Some(None) => false,
                        Some(Some(token)) => {
                            tokens.push(token);
                            true
                        }
                    });
            if may_start {
                let send = done_send.clone();
                let i = next;
                scope.spawn(move || {
                    let result = panic::catch_unwind(AssertUnwindSafe(|| task(i)))
                        .unwrap_or_else(|_| Err(format!("compiling unit {i} panicked")));
                    let _ = send.send(result);
                });
                next += 1;
                running += 1;
                continue;
            }
            // Wait for a task to end; while a token is wanted, ask again
            // every few milliseconds.
            let result = if room {
                match done.recv_timeout(TOKEN_POLL) {
                    Ok(result) => result,
                    Err(_) => continue,
                }
            } else {
                done.recv().expect("a task is running")
            };
            running -= 1;
            tokens.truncate(running.saturating_sub(1));
            if let Err(message) = result {
                failures.push(message);
            }
        }
    });
    failures
}

/// Cargo's jobserver: a pipe holding one byte per free job slot of the build.
struct Jobserver {
    read: File,
    write: File,
}

/// A job slot taken from the jobserver; dropping it writes its byte back.
struct Token<'a> {
    jobserver: &'a Jobserver,
    byte: u8,
}

impl Drop for Token<'_> {
    /// Gives the slot back to the jobserver.
    fn drop(&mut self) {
        let _ = (&self.jobserver.write).write_all(&[self.byte]);
    }
}

impl Jobserver {
    /// The jobserver that cargo names in `CARGO_MAKEFLAGS`, if both ends are
    /// the same open pipe; its read end is opened anew, non-blocking.
    #[cfg(target_os = "linux")]
    fn from_env() -> Option<Jobserver> {
        use std::os::unix::fs::{FileTypeExt, MetadataExt, OpenOptionsExt};
        // O_NONBLOCK is 0o4000 on Linux but on MIPS and SPARC.
        const O_NONBLOCK: i32 = 0o4000;
        if cfg!(any(
            target_arch = "mips",
            target_arch = "mips64",
            target_arch = "sparc",
            target_arch = "sparc64"
        )) {
            return None;
        }
        let flags = env::var("CARGO_MAKEFLAGS").ok()?;
        let auth = flags
            .split_whitespace()
            .filter_map(|w| {
                w.strip_prefix("--jobserver-auth=")
                    .or_else(|| w.strip_prefix("--jobserver-fds="))
            })
            .last()?;
        let (read, write) = match auth.strip_prefix("fifo:") {
            Some(path) => (PathBuf::from(path), PathBuf::from(path)),
            None => {
                let (r, w) = auth.split_once(',')?;
                let fd = |s: &str| s.parse::<u32>().ok().map(|n| format!("/proc/self/fd/{n}"));
                (PathBuf::from(fd(r)?), PathBuf::from(fd(w)?))
            }
        };
        // A descriptor that is closed, or open on anything but this one pipe,
        // is left alone.
        let (r, w) = (fs::metadata(&read).ok()?, fs::metadata(&write).ok()?);
        if !r.file_type().is_fifo() || (r.dev(), r.ino()) != (w.dev(), w.ino()) {
            return None;
        }
        let read = fs::OpenOptions::new()
            .read(true)
            .custom_flags(O_NONBLOCK)
            .open(&read)
            .ok()?;
        let write = fs::OpenOptions::new().write(true).open(&write).ok()?;
        Some(Jobserver { read, write })
    }

    /// No jobserver client on this platform.
    #[cfg(not(target_os = "linux"))]
    fn from_env() -> Option<Jobserver> {
        None
    }

    /// Takes a token if one is free now.
    fn try_acquire(&self) -> Option<Token<'_>> {
        let mut byte = [0u8];
        match (&self.read).read(&mut byte) {
            Ok(1) => Some(Token {
                jobserver: self,
                byte: byte[0],
            }),
            _ => None,
        }
    }
}

/// Compiles one source unless its object is up to date.
fn compile_one(compiler: &str, flags: &[String], src: &Path, obj: &Path) -> Result<(), String> {
    let dep = obj.with_extension("d");
    let stamp = obj.with_extension("cmd");
    let mut command_line = vec![compiler.to_string()];
    command_line.extend(flags.iter().cloned());
    command_line.push(src.display().to_string());
    let command_text = command_line.join(" ");
    if up_to_date(obj, &dep, &stamp, &command_text) {
        return Ok(());
    }
    if let Some(parent) = obj.parent() {
        fs::create_dir_all(parent)
            .map_err(|e| format!("cannot create {}: {e}", parent.display()))?;
    }
    let output = Command::new(compiler)
        .args(flags)
        .arg("-MMD")
        .arg("-MF")
        .arg(&dep)
        .arg("-c")
        .arg(src)
        .arg("-o")
        .arg(obj)
        .output()
        .map_err(|e| {
            format!("cannot run the C++ compiler `{compiler}` (set CXX to choose another): {e}")
        })?;
    if !output.status.success() {
        let _ = fs::remove_file(obj);
        return Err(format!(
            "error compiling {}:\n{command_text}\n{}{}",
            src.display(),
            String::from_utf8_lossy(&output.stdout),
            String::from_utf8_lossy(&output.stderr)
        ));
    }
    fs::write(&stamp, &command_text)
        .map_err(|e| format!("cannot write {}: {e}", stamp.display()))?;
    Ok(())
}

/// True when `obj` exists, was built by `command_text`, and is newer than the
/// source and every header its dependency file lists.
fn up_to_date(obj: &Path, dep: &Path, stamp: &Path, command_text: &str) -> bool {
    let Some(built) = mtime(obj) else {
        return false;
    };
    if fs::read_to_string(stamp).ok().as_deref() != Some(command_text) {
        return false;
    }
    let Ok(deps) = fs::read_to_string(dep) else {
        return false;
    };
    // Make syntax: "target: dep dep \<newline> dep ..."; paths here have no
    // blanks, so splitting on whitespace is enough.
    let Some((_, list)) = deps.split_once(": ") else {
        return false;
    };
    list.split_whitespace()
        .filter(|word| *word != "\\")
        .all(|path| mtime(Path::new(path)).is_some_and(|t| t < built))
}

/// The modification time of `path`, if it exists.
fn mtime(path: &Path) -> Option<SystemTime> {
    fs::metadata(path).and_then(|m| m.modified()).ok()
}

/// Checks that a tool ran and succeeded, else fails the build with its output.
fn check(what: &str, result: io::Result<Output>) {
    match result {
        Ok(output) if output.status.success() => {}
        Ok(output) => {
            eprintln!(
                "{}{}",
                String::from_utf8_lossy(&output.stdout),
                String::from_utf8_lossy(&output.stderr)
            );
            fail(&format!("`{what}` failed"));
        }
        Err(e) => fail(&format!("cannot run `{what}`: {e}")),
    }
}

/// Fails the build with `message`.
fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    std::process::exit(1);
}
