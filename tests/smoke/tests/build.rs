// The derive crate builds with plain cargo and no network, and its build
// script rebuilds the C++ core when a source or header changes or a source is
// added, showing the C++ compiler's own message when it fails.
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Command, Output};

/// The root of the derive crate.
fn root() -> PathBuf {
    Path::new(env!("CARGO_MANIFEST_DIR")).join("../..").canonicalize().unwrap()
}

/// Runs `cargo build --offline` on `manifest` into `target_dir`.
fn cargo_build(manifest: &Path, target_dir: &Path) -> Output {
    Command::new(env!("CARGO"))
        .args(["build", "--offline", "-p", "vorna_derive", "--manifest-path"])
        .arg(manifest)
        .arg("--target-dir")
        .arg(target_dir)
        .env_remove("CARGO_TARGET_DIR")
        .output()
        .expect("cargo runs")
}

fn stderr(output: &Output) -> String {
    String::from_utf8_lossy(&output.stderr).into_owned()
}

#[test]
fn root_crate_builds_offline() {
    let target = Path::new(env!("CARGO_TARGET_TMPDIR")).join("root-build");
    let output = cargo_build(&root().join("Cargo.toml"), &target);
    assert!(output.status.success(), "{}", stderr(&output));
}

fn copy_dir(from: &Path, to: &Path) {
    fs::create_dir_all(to).unwrap();
    for entry in fs::read_dir(from).unwrap() {
        let path = entry.unwrap().path();
        let dest = to.join(path.file_name().unwrap());
        if path.is_dir() {
            copy_dir(&path, &dest);
        } else {
            fs::copy(&path, &dest).unwrap();
        }
    }
}

#[test]
fn build_script_follows_source_changes() {
    // A copy of the crate alone, as its own workspace.
    let copy = Path::new(env!("CARGO_TARGET_TMPDIR")).join("derive-copy");
    let _ = fs::remove_dir_all(&copy);
    let root = root();
    copy_dir(&root.join("src"), &copy.join("src"));
    copy_dir(&root.join("shim"), &copy.join("shim"));
    fs::copy(root.join("build.rs"), copy.join("build.rs")).unwrap();
    let manifest = fs::read_to_string(root.join("Cargo.toml")).unwrap();
    let package = manifest.split("\n[workspace]").next().unwrap();
    fs::write(copy.join("Cargo.toml"), format!("{package}\n[workspace]\n")).unwrap();
    let manifest = copy.join("Cargo.toml");
    let target = copy.join("target");
    let build = || cargo_build(&manifest, &target);

    let first = build();
    assert!(first.status.success(), "{}", stderr(&first));

    // A source added in a new directory is compiled; its error is shown as
    // the C++ compiler printed it.
    let added = copy.join("src/zz_probe/probe.cpp");
    fs::create_dir_all(added.parent().unwrap()).unwrap();
    fs::write(&added, "#include \"zz_probe/probe.h\"\nint probe() { return undeclared_probe_name; }\n").unwrap();
    fs::write(copy.join("src/zz_probe/probe.h"), "int probe();\n").unwrap();
    let broken = build();
    assert!(!broken.status.success());
    let message = stderr(&broken);
    assert!(message.contains("undeclared_probe_name"), "{message}");
    assert!(message.contains("probe.cpp"), "{message}");

    fs::write(&added, "#include \"zz_probe/probe.h\"\nint probe() { return 1; }\n").unwrap();
    let fixed = build();
    assert!(fixed.status.success(), "{}", stderr(&fixed));

    // A header change recompiles the sources that include it.
    fs::write(copy.join("src/zz_probe/probe.h"), "long probe();\n").unwrap();
    let header = build();
    assert!(!header.status.success(), "a changed header must recompile its users");
    assert!(stderr(&header).contains("probe"), "{}", stderr(&header));
}
