#!/usr/bin/env python3
"""Pathological but valid items through vorna-expand: time and peak memory.

usage: bench/pathological.py VORNA_EXPAND OUT_DIR [--quick]

Three series, each ending at the size the derive must handle in time and
memory linear in it:
  fields  one struct of 1,000, 10,000, 100,000 fields (mixed types, a rename
          on every third field)
  bytes   one enum of about 10 KB, 100 KB, 1 MB of source (variants of every
          shape, doc comments, attributes, generics)
  depth   one struct whose field types are nested 25, 50, 100 deep in
          generics (`Option<Vec<Box<...<T>...>>>`)
Each item runs in its own process (`vorna-expand --derive both --stats`, the
same guarded entry as a compiler request); the time is the two requests'
(from --stats: decoding, derive, encoding), the memory the process's peak
resident set (from wait4) minus that of a process expanding a one-field
struct. Writes OUT_DIR/pathological.md (a table) and pathological.json.
"""
import json
import os
import re
import subprocess
import sys

TYPES = ["u32", "String", "Option<u64>", "Vec<(u16, bool)>", "Box<str>",
         "std::collections::BTreeMap<String, u64>", "(u32, String)", "bool"]


def wide(n):
    out = ["#[derive(Serialize, Deserialize)]",
           '#[vorna(rename_all = "camelCase")]', "pub struct Wide {"]
    for i in range(n):
        if i % 3 == 0:
            out.append('    #[vorna(rename = "f%d")]' % i)
        out.append("    pub field_%d: %s," % (i, TYPES[i % len(TYPES)]))
    out.append("}")
    return "\n".join(out) + "\n"


def variant(i):
    """One variant; the shapes cycle through unit, newtype, tuple, struct."""
    doc = "    /// Variant %d: a doc comment that the derive carries along.\n" % i
    shape = i % 4
    if shape == 0:
        return doc + '    #[vorna(rename = "v%d")]\n    V%d,\n' % (i, i)
    if shape == 1:
        return doc + "    V%d(Option<T>),\n" % i
    if shape == 2:
        return doc + "    V%d(u8, &'a str, Vec<T>),\n" % i
    fields = "".join(
        '        #[vorna(default, alias = "a%d_%d")]\n        f%d: %s,\n'
        % (i, j, j, TYPES[(i + j) % len(TYPES)]) for j in range(4))
    return doc + "    V%d {\n%s    },\n" % (i, fields)


def big(size):
    head = ("#[derive(Serialize, Deserialize)]\n"
            '#[vorna(tag = "type", bound = "T: Clone")]\n'
            "pub enum Big<'a, T> {\n")
    parts = [head]
    total = len(head)
    i = 0
    while total < size:
        text = variant(i)
        # Internally tagged enums take no tuple variants: keep them newtype.
        text = text.replace("(u8, &'a str, Vec<T>)", "(std::marker::PhantomData<&'a T>)")
        parts.append(text)
        total += len(text)
        i += 1
    parts.append("}\n")
    return "".join(parts)


def deep(depth):
    wrappers = ["Option<", "Vec<", "Box<", "std::collections::BTreeMap<String, "]
    def nested(k):
        return "".join(wrappers[(j + k) % len(wrappers)] for j in range(depth)) \
            + "T" + ">" * depth
    fields = "".join("    pub f%d: %s,\n" % (k, nested(k)) for k in range(4))
    return ("#[derive(Serialize, Deserialize)]\n"
            "pub struct Deep<T> {\n" + fields + "}\n")


def run(tool, path):
    """Runs vorna-expand on one file; returns (stats, peak RSS in KiB)."""
    proc = subprocess.Popen([tool, "--derive", "both", "--stats", path],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    output = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise SystemExit("vorna-expand failed on %s:\n%s" % (path, output[-2000:]))
    stats = {}
    for m in re.finditer(r"stats: (\w+) \w+ \S+: (\d+) input tokens, "
                         r"(\d+) output tokens, ([\d.]+) us", output):
        stats[m.group(1)] = {"in": int(m.group(2)), "out": int(m.group(3)),
                             "us": float(m.group(4))}
    return stats, usage.ru_maxrss


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    tool, out_dir = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    src = os.path.join(out_dir, "pathological-src")
    os.makedirs(src, exist_ok=True)

    series = [
        ("fields", [1000, 10000] + ([] if quick else [100000]), wide, "field"),
        ("bytes", [10, 100] + ([] if quick else [1000]),
         lambda kb: big(kb * 1000), "KB"),
        ("depth", [25, 50, 100], deep, "level"),
    ]
    base_path = os.path.join(src, "base.rs")
    with open(base_path, "w") as f:
        f.write(wide(1))
    # The smallest of three runs: the process's own footprint.
    base_rss = min(run(tool, base_path)[1] for _ in range(3))

    rows = []
    for name, sizes, make, unit in series:
        for n in sizes:
            path = os.path.join(src, "%s-%d.rs" % (name, n))
            text = make(n)
            with open(path, "w") as f:
                f.write(text)
            best = None
            for _ in range(1 if len(text) >= 1000000 else 3):
                stats, rss = run(tool, path)
                us = sum(s["us"] for s in stats.values())
                if best is None or us < best[0]:
                    best = (us, stats, rss)
            us, stats, rss = best
            units = n
            rows.append({
                "series": name, "n": n, "unit": unit, "bytes": len(text),
                "in_tokens": stats["Serialize"]["in"],
                "ser_ms": stats["Serialize"]["us"] / 1000,
                "de_ms": stats["Deserialize"]["us"] / 1000,
                "out_tokens": stats["Serialize"]["out"] + stats["Deserialize"]["out"],
                "rss_mib": rss / 1024, "extra_mib": (rss - base_rss) / 1024,
                "us_per_unit": us / units,
                "kib_per_unit": (rss - base_rss) / units,
            })

    lines = [
        "Baseline process (one-field struct): %.1f MiB peak resident." % (base_rss / 1024),
        "",
        "| series | N | source bytes | input tokens | Serialize ms | Deserialize ms "
        "| output tokens (both) | peak RSS MiB | over baseline MiB | µs per unit "
        "| KiB per unit |",
        "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |",
    ]
    for r in rows:
        lines.append(
            "| %s | %d %s | %d | %d | %.1f | %.1f | %d | %.1f | %.1f | %.2f | %.2f |"
            % (r["series"], r["n"], r["unit"] if r["unit"] == "KB" else r["unit"] + "s",
               r["bytes"], r["in_tokens"], r["ser_ms"], r["de_ms"],
               r["out_tokens"], r["rss_mib"], r["extra_mib"],
               r["us_per_unit"], r["kib_per_unit"]))
    lines.append("")
    lines.append("The unit of the bytes series is 1,000 bytes of source.")
    table = "\n".join(lines) + "\n"
    with open(os.path.join(out_dir, "pathological.md"), "w") as f:
        f.write(table)
    with open(os.path.join(out_dir, "pathological.json"), "w") as f:
        json.dump({"base_rss_kib": base_rss, "rows": rows}, f, indent=1)
    sys.stdout.write(table)


if __name__ == "__main__":
    main()
