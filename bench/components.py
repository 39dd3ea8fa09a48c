#!/usr/bin/env python3
"""Splits the expansion of one compile, sampled by `perf record`, by component.

usage: components.py LIBRARY:DATA... (several runs of each macro)

Each DATA is a `perf record -e cpu-clock` of one compile of the corpus; its
LIBRARY is the file name prefix of the macro's shared library (for instance
`libvorna_derive`). The expansion window runs from the first sample in that
library to its last but one (the last is the library's static destructors at
exit). Samples in the window are sorted by where they fall and printed per
macro as the median (and min) over its runs, in ms.
"""
import collections
import re
import statistics
import subprocess
import sys

# Symbols of the C++ core, as perf demangles them.
CXX = re.compile(r"(std::|syntax::|bridge::|internals::|de::|ser::|bound::|"
                 r"vorna::|span_of::|deprecated::|operator |__gnu|void |bool |"
                 r"unsigned |int )")
# The compiler's phases, by symbol.
COMPILER = [
    ("compiler: lexing text", r"rustc_lexer|lexer::"),
    ("compiler: parsing output", r"rustc_parse::parser|collect_tokens"),
    ("compiler: bridge server", r"rustc_proc_macro|proc_macro_server|Dispatcher"),
]
SAMPLE = re.compile(r"\s*([\d.]+):\s+[0-9a-f]+\s+(.*?)\s+\((.*)\)\s*$")


def component(symbol, dso, library):
    """The component a sample in `dso` at `symbol` is charged to."""
    if "kernel" in dso:
        return "kernel (page faults, unmapping)"
    if dso.startswith("libc."):
        return "libc (memmove, memcmp)"
    if dso == "rustc":
        return "allocator (the compiler's malloc)"
    if dso.startswith(library):
        if library == "libvorna_derive" and CXX.match(symbol):
            return "macro: C++ core"
        return "macro: Rust code and the proc_macro client"
    for name, pattern in COMPILER:
        if re.search(pattern, symbol):
            return name
    return "compiler: the rest (definitions, expansion, spans, hashing)"


def split(data, library):
    """Milliseconds per component in the expansion window of one recording."""
    out = subprocess.run(["perf", "script", "-i", data, "-F", "time,ip,sym,dso"],
                         capture_output=True, text=True, check=True).stdout
    rows = []
    for line in out.splitlines():
        m = SAMPLE.match(line)
        if m:
            rows.append((float(m.group(1)), m.group(2), m.group(3).split("/")[-1]))
    times = sorted(t for t, _, dso in rows if dso.startswith(library))
    if len(times) < 2:
        sys.exit(f"{data}: no samples in {library}")
    lo, hi = times[0], times[-2]
    counts = collections.Counter(component(sym, dso, library)
                                 for t, sym, dso in rows if lo <= t <= hi)
    period_ms = (hi - lo) * 1000 / max(1, sum(counts.values()))
    split_ms = {k: n * period_ms for k, n in counts.items()}
    split_ms["the whole window"] = (hi - lo) * 1000
    return split_ms


def main():
    runs = collections.defaultdict(list)
    for arg in sys.argv[1:]:
        library, _, data = arg.partition(":")
        runs[library].append(split(data, library))
    for library, splits in runs.items():
        keys = sorted(set().union(*splits),
                      key=lambda k: -statistics.median(s.get(k, 0) for s in splits))
        print(f"{library} ({len(splits)} runs): ms, median (min)")
        for k in keys:
            values = [s.get(k, 0) for s in splits]
            print(f"  {statistics.median(values):8.1f} ({min(values):7.1f})  {k}")


if __name__ == "__main__":
    main()
