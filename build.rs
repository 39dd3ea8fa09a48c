//! Builds the C++ core (every `.cpp` under `src/`) into a static library and
//! links it, with the C++ runtime, into the proc-macro crate.
//!
//! Only the standard library is used, so the crate builds with no network and
//! no other crates. The core is always optimised (`-O2`), whatever the cargo
//! profile: it runs inside the compiler on every derive, also in debug builds
//! of the user's crate. The sources are compiled as a few unity files, each
//! including a run of them, so the heavy headers are read and their templates
//! compiled a few times instead of once per source (the cold build is a fifth
//! of the CPU time); file-local names must therefore be unique across
//! sources. Objects whose sources and headers are older than the object,
//! compiled with the same command, are not compiled again.

use std::env;
use std::fs;
use std::io;
use std::path::{Path, PathBuf};
use std::process::{Command, Output};
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;
use std::time::SystemTime;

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
    flags.extend([
        "-std=c++20".into(),
        "-O2".into(),
        "-fPIC".into(),
        "-DNDEBUG".into(),
    ]);
    flags.push(format!("-I{}", src_dir.display()));
    if let Ok(extra) = env::var("CXXFLAGS") {
        flags.extend(extra.split_whitespace().map(str::to_string));
    }

    let obj_dir = out_dir.join("obj");
    let jobs = env::var("NUM_JOBS")
        .ok()
        .and_then(|n| n.parse::<usize>().ok())
        .unwrap_or(1)
        .max(1);
    let unity_dir = out_dir.join("unity");
    let units = write_unity_files(&unity_dir, &sources, jobs.min(MAX_UNITY_FILES));
    let objects = compile_all(&compiler, &flags, &unity_dir, &obj_dir, &units, jobs);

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

/// The most unity files: more compile in less wall time on many cores, fewer
/// take less CPU time in all (each one reads every header again).
const MAX_UNITY_FILES: usize = 4;

/// Splits the sources, in order, into at most `count` runs of about equal
/// size and writes one unity file per run that includes them; a file whose
/// text is unchanged is left alone so its object stays up to date.
fn write_unity_files(dir: &Path, sources: &[PathBuf], count: usize) -> Vec<PathBuf> {
    fs::create_dir_all(dir).unwrap_or_else(|e| fail(&format!("cannot create {}: {e}", dir.display())));
    let sizes: Vec<u64> = sources
        .iter()
        .map(|p| fs::metadata(p).map(|m| m.len()).unwrap_or(0))
        .collect();
    let total: u64 = sizes.iter().sum();
    let count = count.clamp(1, sources.len().max(1)) as u64;
    let mut units = Vec::new();
    let mut text = String::new();
    let mut done: u64 = 0;
    for (i, (src, size)) in sources.iter().zip(&sizes).enumerate() {
        text.push_str(&format!("#include \"{}\"\n", src.display()));
        done += size;
        let boundary = total * (units.len() as u64 + 1) / count;
        if done >= boundary || i + 1 == sources.len() {
            let unit = dir.join(format!("unity{}.cpp", units.len()));
            if fs::read_to_string(&unit).ok().as_deref() != Some(text.as_str()) {
                fs::write(&unit, &text)
                    .unwrap_or_else(|e| fail(&format!("cannot write {}: {e}", unit.display())));
            }
            units.push(unit);
            text.clear();
        }
    }
    // Unity files of an earlier, longer split would only be stale.
    for stale in units.len().. {
        if fs::remove_file(dir.join(format!("unity{stale}.cpp"))).is_err() {
            break;
        }
    }
    units
}

/// Compiles every source on up to `jobs` threads and returns the objects, in
/// source order. Fails the build with the compiler's output on an error.
fn compile_all(
    compiler: &str,
    flags: &[String],
    src_dir: &Path,
    obj_dir: &Path,
    sources: &[PathBuf],
    jobs: usize,
) -> Vec<PathBuf> {
    let objects: Vec<PathBuf> = sources
        .iter()
        .map(|src| {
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
    let next = AtomicUsize::new(0);
    let failures: Mutex<Vec<String>> = Mutex::new(Vec::new());
    thread::scope(|scope| {
        for _ in 0..jobs.min(sources.len()) {
            scope.spawn(|| loop {
                let i = next.fetch_add(1, Ordering::Relaxed);
                if i >= sources.len() {
                    break;
                }
                if let Err(message) = compile_one(compiler, flags, &sources[i], &objects[i]) {
                    failures.lock().unwrap().push(message);
                }
            });
        }
    });
    let failures = failures.into_inner().unwrap();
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

fn fail(message: &str) -> ! {
    eprintln!("error: {message}");
    std::process::exit(1);
}
