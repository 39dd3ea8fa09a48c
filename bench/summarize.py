#!/usr/bin/env python3
"""Turn bench/run.sh's results directory into markdown tables.

usage: summarize.py RESULTS_DIR [--readme bench/README.md]

With --readme, the text between the results markers of that file is replaced
by the tables; without it they go to stdout.
"""
import glob
import json
import os
import re
import statistics
import sys

BEGIN = "<!-- results:begin (written by bench/run.sh readme) -->"
END = "<!-- results:end -->"


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return None


def load_json(path):
    text = read(path)
    return json.loads(text) if text else None


def hyper(path):
    """(wall times, user+system times) of a hyperfine JSON file."""
    data = load_json(path)
    if not data:
        return None, None
    r = data["results"][0]
    cpu = None
    if "user" in r and "system" in r and isinstance(r["user"], (int, float)):
        # hyperfine 1.15 stores the mean user and system times of the runs
        # only, no per-run values: CPU time is a mean (per run only where
        # each file holds one run).
        cpu = [r["user"] + r["system"]]
    return r["times"], cpu


def mm(ts, fmt="%.2f"):
    if not ts:
        return "–"
    return (fmt + " / " + fmt) % (min(ts), statistics.median(ts))


def med(ts):
    return statistics.median(ts) if ts else None


# ------------------------------------------------------------------ core
def core_section(res, out):
    data = load_json(os.path.join(res, "core.json"))
    if not data:
        return
    rows = {}
    bigo = {}
    for b in data["benchmarks"]:
        name = b["run_name"] if "run_name" in b else b["name"]
        agg = b.get("aggregate_name")
        if agg == "median" or ("aggregate_name" not in b and b.get("run_type") == "iteration"):
            rows[name] = b
        if b["name"].endswith("_BigO"):
            bigo[b["name"][:-5]] = b
        if b["name"].endswith("_RMS"):
            bigo.setdefault(b["name"][:-4] + "_rms", b)

    def ms(b):
        # Manual-time and real-time benchmarks: real_time is per iteration.
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        return b["real_time"] * scale

    def us(seconds):
        return seconds * 1e6

    out.append("### Core alone (`bench/core_bench`, medians of the repetitions)\n")
    ctx = data.get("context", {})
    out.append("Host: %s CPUs at %s MHz, load average %s at the start. The core is built "
               "-O2 as build.rs builds it (Google Benchmark calls its own library, Debian's "
               "package, a %s build).\n" %
               (ctx.get("num_cpus"), ctx.get("mhz_per_cpu"),
                " ".join("%.1f" % x for x in ctx.get("load_avg", [])) or "?",
                ctx.get("library_build_type")))
    d = rows.get("BM_Derive")
    if d:
        out.append("Corpus: %d items, %d input tokens, %d output tokens (%.1fx).\n" %
                   (d["items"], d["in_tok"], d["out_tok"], d["out_tok"] / d["in_tok"]))
    out.append("| phase (whole corpus, one pass) | ms per pass | µs per item | ns per input token |")
    out.append("| --- | ---: | ---: | ---: |")
    order = [("BM_Lex", "lex the source file (compiler's work, for scale)"),
             ("BM_Parse", "parse (`parse_derive_input`)"),
             ("BM_ParseModel", "parse + model (`Container::from_ast` + check)"),
             ("BM_Derive", "whole derive (`vorna::derive_serialize`)"),
             ("BM_Entry", "guarded entry: decode + derive + encode"),
             ("BM_FirstPass", "whole derive, first pass of a fresh process")]
    def find(key):
        return next((b for k, b in rows.items() if k == key or k.startswith(key + "/iterations")), None)

    for key, label in order:
        b = find(key)
        if not b:
            continue
        t = ms(b)
        out.append("| %s | %.2f | %.2f | %.1f |" % (label, t, t * 1e3 / b["items"],
                                                   t * 1e6 / b["in_tok"]))
    out.append("")
    p, pm, w = (rows.get(k) for k in ("BM_Parse", "BM_ParseModel", "BM_Derive"))
    f = find("BM_FirstPass")
    if p and pm and w:
        tp, tpm, tw = ms(p), ms(pm), ms(w)
        out.append("Share of the steady-state derive (%.2f ms per pass): parse %.0f %%, "
                   "model %.0f %% (ParseModel - Parse), generation %.0f %% (Derive - ParseModel)." %
                   (tw, 100 * tp / tw, 100 * (tpm - tp) / tw, 100 * (tw - tpm) / tw))
        if f:
            once = f.get("one_time_ms")
            second = f.get("second_pass_ms")
            out.append(" One-time cost of a fresh process (first pass - second pass of the same "
                       "process: template lexing on first use, first touch of memory): %.2f ms "
                       "(first pass %.2f ms, second %.2f ms)." % (once, ms(f), second))
        out.append("")
    scal = [(k, b) for k, b in sorted(rows.items()) if "/" in k and "/iterations" not in k]
    if scal:
        out.append("| scaling series | N | µs per pass | µs per item or member | output tokens |")
        out.append("| --- | ---: | ---: | ---: | ---: |")
        groups = {}
        for k, b in scal:
            base, n = k.split("/")[0], int(k.split("/")[1])
            groups.setdefault(base, []).append((n, b))
        for base in sorted(groups):
            for n, b in sorted(groups[base]):
                t = ms(b) * 1e3
                per = t / (b["items"] if base == "BM_DeriveRepeated" else n)
                out.append("| %s | %d | %.1f | %.3f | %d |" % (base, n, t, per, b["out_tok"]))
        out.append("")
        fits = []
        for base in sorted(groups):
            bo = bigo.get(base)
            rms = bigo.get(base + "_rms")
            if bo:
                fits.append("%s %s (RMS %.0f %%)" % (base, bo.get("big_o", "?"),
                                                    100 * rms["rms"] if rms and "rms" in rms else float("nan")))
        if fits:
            out.append("Complexity fits (Google Benchmark): " + "; ".join(fits) + ".\n")


# ------------------------------------------------------------------ harness
def harness_section(res, name, title, out):
    table = read(os.path.join(res, name + ".table.md"))
    if not table:
        return
    out.append("### %s\n" % title)
    # The harness prints its env block first; keep its tables.
    table = re.sub(r"^```.*?```\n", "", table, flags=re.S).strip()
    table = table.replace("### (", "#### (")
    raw = os.path.join(res, name + ".raw")
    # The harness's cold-build table has wall times only: ours, with CPU
    # beside them, takes its place.
    table = re.sub(r"#### \(1\) Cold build[^\n]*\n\n(\|[^\n]*\n?)+",
                   lambda m: cold_table(raw) + "\n", table).strip()
    out.append(table + "\n")
    exp = expand_medians(raw)
    if exp:
        base = exp.get("bridge-empty")
        lines = []
        for v in ("bridge", "syn", "syn-opt3", "project"):
            if v in exp and base is not None:
                lines.append("%s %+.3f" % (v, exp[v][1] - base[1]))
        if "project" in exp and "bridge" in exp and "syn" in exp and base is not None:
            dp = exp["project"][1] - base[1]
            db = exp["bridge"][1] - base[1]
            ds = exp["syn"][1] - base[1]
            out.append("Expansion, Δ medians over bridge-empty: %s s. Project / bridge floor = "
                       "%.2fx (target ≤ 1.5x); project / syn floor = %.2fx (target ≤ 0.5x).\n" %
                       ("; ".join(lines), dp / db if db else float("nan"),
                        dp / ds if ds else float("nan")))


def cold_table(raw):
    """The harness's cold builds, dev and release: wall and CPU time."""
    cold = glob.glob(os.path.join(raw, "cold.*.json"))
    lines = ["#### (1) Cold build of the macro crate and its dependencies (s; wall min / "
             "median, CPU = user + system, mean of the runs)\n",
             "| macro crate | dev wall | dev CPU | release wall | release CPU |",
             "| --- | ---: | ---: | ---: | ---: |"]
    for lab in sorted({os.path.basename(p).split(".")[1] for p in cold}):
        cells = []
        for prof in ("dev", "release"):
            wall, cpu = hyper(os.path.join(raw, "cold.%s.%s.json" % (lab, prof)))
            cells += [mm(wall), "%.1f" % cpu[0] if cpu else "–"]
        lines.append("| %s | %s |" % (lab, " | ".join(cells)))
    return "\n".join(lines) + "\n"


def two_core_section(res, out):
    """Cold builds on two cores, floor_syn and ours: one hyperfine run per file."""
    runs = {}
    for path in glob.glob(os.path.join(res, "cold2.*.json")):
        wall, cpu = hyper(path)
        if wall and cpu:
            entry = runs.setdefault(os.path.basename(path).split(".")[1], ([], []))
            entry[0].extend(wall)
            entry[1].extend(cpu)
    if not runs:
        return
    out.append("### Cold builds on two cores (`taskset -c 0,1`, `CARGO_BUILD_JOBS=2`, dev, "
               "interleaved; s)\n")
    out.append("| macro crate | runs | wall min / median | CPU (user + system), mean |")
    out.append("| --- | ---: | ---: | ---: |")
    for lab in sorted(runs):
        wall, cpu = runs[lab]
        out.append("| %s | %d | %s | %.1f |" % (lab, len(wall), mm(wall), statistics.mean(cpu)))
    out.append("")
    ours, syn = runs.get("project_vorna_derive"), runs.get("floor_syn")
    if ours and syn:
        out.append("Ours / floor_syn: %.2fx the wall time (mins), %.2fx (medians); %.2fx the "
                   "CPU time.\n" % (min(ours[0]) / min(syn[0]), med(ours[0]) / med(syn[0]),
                                    statistics.mean(ours[1]) / statistics.mean(syn[1])))


def expand_medians(raw):
    pat = re.compile(r"time:\s*([0-9.]+);.*\t(\S+)$")
    res = {}
    for path in glob.glob(os.path.join(raw, "expand.*.log")):
        v = os.path.basename(path)[len("expand."):-len(".log")]
        exp = []
        for line in (read(path) or "").splitlines():
            m = pat.search(line)
            if m and m.group(2) == "expand_crate":
                exp.append(float(m.group(1)))
        if exp:
            res[v] = (min(exp), med(exp))
    return res


# ------------------------------------------------------------------ release
def release_section(res, out):
    files = sorted(glob.glob(os.path.join(res, "release.*.json")))
    if not files:
        return
    out.append("### Corpus compile, release profile (`touch; cargo build --release`, s, min / median)\n")
    out.append("| macro | `cargo build --release` | Δ vs bridge-empty (medians) |")
    out.append("| --- | ---: | ---: |")
    data = {}
    for f in files:
        name = os.path.basename(f)[len("release."):-len(".json")]
        data[name] = hyper(f)[0]
    base = med(data.get("bridge-empty"))
    for name in ("bridge-empty", "bridge", "syn", "project"):
        if name in data:
            d = "%+.2f" % (med(data[name]) - base) if base is not None else "–"
            out.append("| %s | %s | %s |" % (name, mm(data[name]), d))
    out.append("")


# ------------------------------------------------------------------ scaling
def scaling_section(res, out):
    text = read(os.path.join(res, "scaling.txt"))
    if not text:
        return
    items = {}
    for line in (read(os.path.join(res, "scaling.items.txt")) or "").splitlines():
        parts = line.split()
        if len(parts) == 3:
            items[parts[0]] = (int(parts[1]), int(parts[2]))
    data = {}
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 3:
            data.setdefault(parts[0], {}).setdefault(parts[1], []).append(float(parts[2]))
    out.append("### Scaling, our derive (nightly `-Z time-passes`, check profile, s, min / median)\n")
    out.append("| input | items (each Serialize + Deserialize) | source bytes | `expand_crate` | ms per item (min) | rustc `total` |")
    out.append("| --- | ---: | ---: | ---: | ---: | ---: |")
    for name in ("x1", "x10", "x100", "wide10", "wide100", "wide1000"):
        if name not in data:
            continue
        exp = data[name].get("expand_crate", [])
        tot = data[name].get("total", [])
        n, size = items.get(name, (0, 0))
        if name.startswith("wide"):
            # One item: the growth over the 10-field struct, per added field.
            base = data.get("wide10", {}).get("expand_crate", [])
            fields = int(name[4:])
            per = ("%.4f per added field" % ((min(exp) - min(base)) * 1e3 / (fields - 10))
                   if exp and base and fields > 10 else "–")
        else:
            per = "%.3f" % (min(exp) * 1e3 / n) if exp and n else "–"
        out.append("| %s | %d | %d | %s | %s | %s |" % (name, n, size, mm(exp, "%.3f"), per, mm(tot)))
    out.append("")


def main():
    res = sys.argv[1]
    readme = None
    if "--readme" in sys.argv:
        readme = sys.argv[sys.argv.index("--readme") + 1]
    out = []
    envs = sorted(glob.glob(os.path.join(res, "env.*.txt")))
    if envs:
        fields = {}
        for e in envs:
            kv = {}
            for line in (read(e) or "").splitlines():
                if ": " in line:
                    k, v = line.split(": ", 1)
                    kv[k] = v
            fields[os.path.basename(e)[4:-4]] = kv
        first = next(iter(fields.values()))
        out.append("Machine: %s. Toolchains: %s; %s; C++: %s.\n" %
                   (first.get("machine", "?"), first.get("rustc", "?"),
                    first.get("nightly", "?"), first.get("c++", "?")))
        out.append("| section | date | load average at start | crate measured |")
        out.append("| --- | --- | --- | --- |")
        for name, kv in fields.items():
            load = kv.get("load average at start", "")
            if not load and "load average" in kv.get("machine", ""):
                load = kv["machine"].split("load average", 1)[1].split(" during")[0].strip(" :")
            out.append("| %s | %s | %s | %s |" % (name, kv.get("date", "?"), load or "?",
                                                  kv.get("commit", kv.get("crate", "?"))))
        out.append("")
    core_section(res, out)
    harness_section(res, "e2e", "End to end, corpus deriving Serialize and Deserialize "
                    "(our Deserialize is still a stub that emits nothing)", out)
    harness_section(res, "seronly", "End to end, Serialize-only corpus (every row derives "
                    "only Serialize: the fair comparison)", out)
    harness_section(res, "seronly4", "Expansion only, Serialize-only corpus, floors at "
                    "FLOOR_RATIO=4 (about our output volume)", out)
    both = sorted(os.path.basename(p)[:-len(".table.md")]
                  for p in glob.glob(os.path.join(res, "both*.table.md")))
    for name in both:
        label = name[len("both"):].strip("-")
        harness_section(res, name, "Expansion only, corpus deriving both, floors at "
                        "FLOOR_RATIO=20 (about our output volume)%s" %
                        (" (%s)" % label if label else ""), out)
    harness_section(res, "cold", "Cold builds, repeated on their own", out)
    two_core_section(res, out)
    release_section(res, out)
    scaling_section(res, out)
    text = "\n".join(out).rstrip() + "\n"
    if not readme:
        sys.stdout.write(text)
        return
    doc = read(readme) or ""
    if BEGIN not in doc or END not in doc:
        sys.exit("no results markers in " + readme)
    head, rest = doc.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    with open(readme, "w") as f:
        f.write(head + BEGIN + "\n" + text + END + tail)


if __name__ == "__main__":
    main()
