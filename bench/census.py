#!/usr/bin/env python3
"""Census of the functions compiled into each object of the C++ core: how
many, and how many bytes of code, by library template and by the core's own
namespace, and what compiling the objects costs at each optimisation level.

usage: census.py --src SRC_DIR --work DIR JOBS:UNITY_DIR...

Each JOBS:UNITY_DIR names the unity files that build.rs wrote for that many
jobs. They are compiled with build.rs' flags (-std=c++20 -fPIC -DNDEBUG -I
SRC_DIR), all objects of one level at once, at -fsyntax-only, -O0, -Og, -O1,
-O2, and each at the level build.rs gave it (read from the command it
recorded beside its object); the functions (nm symbols of type T, t, W, w)
are counted in the -O0 objects. Markdown goes to stdout.
"""
import collections
import glob
import os
import re
import shlex
import subprocess
import sys
import time

LEVELS = ["-fsyntax-only", "-O0", "-Og", "-O1", "-O2"]
# The pseudo-level: each unit at the level build.rs gives it.
BUILD_LEVELS = "as build.rs"
CENSUS_LEVEL = "-O0"

# The core's namespaces, as they start a qualified name.
OURS = ["syntax", "internals", "ser", "de", "bridge", "bound", "deprecated", "dummy",
        "fragment", "internal", "pretend", "private_", "span_of", "this_", "vorna"]
OWN_GROUPS = ["syntax", "internals", "ser", "de", "bridge"]
OUR_TYPE = re.compile(r"(?<![\w:])(?:%s)(?:::(?:[A-Za-z_]\w*|\{anon\}))+" % "|".join(OURS))

# Library groups, by what follows `std::` (or `__gnu_cxx::`) in the
# function's qualified name; the first that matches.
LIBRARY = [
    ("std::variant machinery", r"__detail::__variant::|variant<|variant_|__variant_|__do_visit"
     r"|visit<|__throw_bad_variant_access|bad_variant_access|holds_alternative|get_if<"),
    ("std::optional", r"_Optional|optional<|__throw_bad_optional_access|bad_optional_access"
     r"|make_optional"),
    ("std::vector", r"vector<|_Vector_base|_Bvector_base|_Bit_"),
    ("std::string", r"(__cxx11::)?basic_string|char_traits|(__cxx11::)?to_string|__str_concat"
     r"|__detail::__to_chars|__to_chars"),
    ("maps/sets", r"_Rb_tree|(multi)?map<|(multi)?set<|_Hashtable|unordered_|__detail::_(Hash"
     r"|Map_base|Node|Insert|Prime|ReuseOrAllocNode|AllocNode|Equality|Rehash|Local|Mod_range)"),
    ("std::function", r"function<|_Function_|_Any_data|bad_function_call|__throw_bad_function"),
    ("std algorithms/memory", r"__uninitialized|uninitialized_|__do_uninit|_Destroy|_Construct"
     r"|destroy|construct_at|__relocate|__copy|copy|__move_a|move_backward|__fill|fill|__find"
     r"|find|sort|__sort|__introsort|__final_insertion|__insertion|__unguarded|__heap|__move_median"
     r"|__adjust_heap|__push_heap|__pop_heap|__make_heap|lower_bound|__lower_bound"
     r"|upper_bound|__upper_bound|equal|__equal|__lexicographical|lexicographical|swap"
     r"|iter_swap|__rotate|rotate|reverse|__reverse|any_of|all_of|none_of|count|for_each"
     r"|transform|remove|__remove|unique|__unique|max|min|__niter|__miter|allocator"
     r"|__new_allocator|new_allocator|allocator_traits|__alloc_traits|__alloc_on|__allocated_ptr"
     r"|unique_ptr|__uniq_ptr|default_delete|shared_ptr|__shared|_Sp_|__ops::|addressof"
     r"|__addressof|__memcmp|__memmove|distance|__distance|advance|__advance|next<|prev<"),
]
LIBRARY = [(label, re.compile(r"^(?:__cxx11::)?(?:%s)" % pattern)) for label, pattern in LIBRARY]

# Free operators, `get` and the `invoke` helpers of the library are grouped
# by the first library type they name; a vector's or a string's iterator by
# its container.
HELPER = re.compile(r"^(operator|get<|__invoke|invoke)")
NAMED = [("std::string", "basic_string"), ("std::variant machinery", "variant<"),
         ("std::variant machinery", "__variant"), ("std::optional", "optional<"),
         ("std::vector", "vector<"), ("std::function", "_Function")]
CONTAINER = [("std::vector", "std::vector<"), ("std::string", "std::__cxx11::basic_string<"),
             ("std::string", "std::basic_string_view<")]

# Where a variant's alternatives are listed.
VARIANT = re.compile(r"(?<![\w])(?:variant|_Variadic_union|_Variant_storage|_Variant_base"
                     r"|_(?:Copy|Move)_(?:ctor|assign)_(?:base|alias)|get|get_if)<")

OPERATORS = {"()": "call", "[]": "index", "<=>": "spaceship", "<<=": "shl_eq",
             ">>=": "shr_eq", "<<": "shl", ">>": "shr", "<=": "le", ">=": "ge",
             "->*": "arrow_star", "->": "arrow", "<": "lt", ">": "gt"}
OPERATOR = re.compile(r"\boperator(%s| )" % "|".join(re.escape(k) for k in
                                                   sorted(OPERATORS, key=len, reverse=True)))
OPEN, CLOSE = "<([{", ">)]}"


def qualified_name(symbol):
    """The function's own qualified name (no return type, its operators spelt
    without brackets), and what follows it: parameters and qualifiers."""
    s = re.sub(r" \[clone [^\]]*\]", "", symbol).replace("(anonymous namespace)", "{anon}")
    s = OPERATOR.sub(lambda m: "operator_" + OPERATORS.get(m.group(1), ""), s)
    depth, level, groups = 0, [], []
    for i, c in enumerate(s):
        if c in OPEN:
            if c == "(" and depth == 0:
                groups.append(i)
            depth += 1
        level.append(depth)
        if c in CLOSE:
            depth = max(depth - 1, 0)
    end = groups[-1] if groups else len(s)
    start = end
    while start > 0 and not (s[start - 1] == " " and level[start - 1] == 0):
        start -= 1
    return s[start:end], s[end:]


def top_components(name):
    """The `::`-separated parts of `name` outside its template arguments."""
    parts, depth, current = [], 0, ""
    i = 0
    while i < len(name):
        c = name[i]
        if depth == 0 and name.startswith("::", i):
            parts.append(current)
            current, i = "", i + 2
            continue
        depth += (c in OPEN) - (c in CLOSE)
        current += c
        i += 1
    return parts + [current]


def template_args(name):
    """The arguments of the first template argument list in `name`."""
    args, depth, current = [], 0, ""
    for c in name[name.index("<"):]:
        depth += (c in OPEN) - (c in CLOSE)
        if depth == 1 and c in "<,":
            if c == ",":
                args.append(current.strip())
            current = ""
            continue
        if depth == 0:
            return args + [current.strip()]
        current += c
    return args + [current.strip()]


def classify(symbol):
    """(group, library?) of a function symbol."""
    name, params = qualified_name(symbol)
    first = top_components(name)[0]
    if first not in ("std", "__gnu_cxx"):
        return ("ours: " + first if first in OWN_GROUPS else "ours: other"), False
    rest = name.split("::", 1)[1]
    if HELPER.match(rest):
        text = name + params
        found = [(text.find(needle), label) for label, needle in NAMED if needle in text]
        return (min(found)[1] if found else "other std"), True
    if rest.startswith("__normal_iterator<"):
        container = template_args(name)[-1]
        return next((label for label, start in CONTAINER if container.startswith(start)),
                    "other std"), True
    for label, pattern in LIBRARY:
        if pattern.match(rest):
            return label, True
    return "other std", True


def our_type(symbol):
    """The first of the core's types named in a library function (in its
    template arguments, else in its signature); a variant's alternatives
    stand for the variant, a lambda for the function it is in."""
    name, params = qualified_name(symbol)
    for text in (name, name + params):
        m = VARIANT.search(text)
        alternatives = [a for a in template_args(text[m.end() - 1:])
                        if not re.match(r"^(true|false|\d+ul)$", a)] if m else []
        ours = [a for a in alternatives if OUR_TYPE.match(a)]
        if len(alternatives) > 1 and ours:
            return spelt("variant<%s, …> (%d alternatives)" % (ours[0], len(alternatives)))
        m = OUR_TYPE.search(text)
        if not m:
            continue
        end = m.end()
        if text[end:end + 1] == "(":
            return spelt("lambda in " + m.group(0))
        if text[end:end + 1] == "<":
            end += closing(text, end)
        return spelt(text[m.start():end])
    return "(none)"


def closing(text, start):
    """The length of the bracketed run that opens at `start`."""
    depth = 0
    for i in range(start, len(text)):
        depth += (text[i] in OPEN) - (text[i] in CLOSE)
        if depth == 0:
            return i + 1 - start
    return len(text) - start


def spelt(name):
    """`name` as the compiler spells it."""
    return name.replace("{anon}", "(anonymous namespace)").replace("operator_call", "operator()")


def functions(obj):
    """(size, name) of each function defined in an object."""
    out = subprocess.run(["nm", "-C", "-S", "--defined-only", obj], capture_output=True,
                         text=True, check=True).stdout
    found = []
    for line in out.splitlines():
        m = re.match(r"^[0-9a-f]+ ([0-9a-f]+) ([TtWw]) (.*)$", line)
        if m:
            found.append((int(m.group(1), 16), m.group(3)))
    return found


def unit_level(unit):
    """The level build.rs compiled `unit` at: the first `-O` flag of the
    command it recorded next to the object (obj/unityN.cmd)."""
    cmd = os.path.join(os.path.dirname(os.path.dirname(unit)), "obj",
                       os.path.basename(unit)[:-4] + ".cmd")
    levels = re.findall(r" (-O[0-9gs])\b", open(cmd).read()) if os.path.exists(cmd) else []
    return levels[0] if levels else "-O2"


def compile_level(units, level, src, obj_dir):
    """Compiles every unit at `level` (BUILD_LEVELS: each at its own), all at
    once: (wall of the slowest, CPU of all, objects)."""
    os.makedirs(obj_dir, exist_ok=True)
    cxx = shlex.split(os.environ.get("CXX") or "c++")
    started, running, objects = time.monotonic(), {}, []
    for unit in units:
        obj = os.path.join(obj_dir, os.path.basename(unit)[:-4] + ".o")
        out = [] if level == "-fsyntax-only" else ["-c", "-o", obj]
        if out:
            objects.append(obj)
        flag = unit_level(unit) if level == BUILD_LEVELS else level
        cmd = cxx + ["-std=c++20", flag, "-fPIC", "-DNDEBUG", "-I", src, unit] + out
        running[subprocess.Popen(cmd).pid] = cmd
    slowest = cpu = 0.0
    while running:
        pid, status, usage = os.wait4(-1, 0)
        cmd = running.pop(pid, None)
        if cmd is None:
            continue
        if status != 0:
            sys.exit("failed: " + " ".join(cmd))
        slowest = max(slowest, time.monotonic() - started)
        cpu += usage.ru_utime + usage.ru_stime
    return slowest, cpu, objects


def census(objects):
    """Per group and per core type: [functions, code bytes, distinct names]."""
    groups = collections.defaultdict(lambda: [0, 0, set()])
    inside = collections.defaultdict(lambda: [0, 0, set()])
    for obj in objects:
        for size, symbol in functions(obj):
            label, library = classify(symbol)
            for table, key in [(groups, label)] + ([(inside, our_type(symbol))] if library else []):
                table[key][0] += 1
                table[key][1] += size
                table[key][2].add(symbol)
    return groups, inside


def split_section(jobs, unity_dir, src, work, out):
    """The tables of one split: the census and the compile times."""
    units = sorted(glob.glob(os.path.join(unity_dir, "unity*.cpp")),
                   key=lambda p: int(re.search(r"(\d+)\.cpp$", p).group(1)))
    sizes = [sum(1 for line in open(u) if line.startswith("#include")) for u in units]
    times = {}
    for level in LEVELS + [BUILD_LEVELS]:
        obj_dir = os.path.join(work, "obj-%d%s" % (jobs, level.replace(" ", "-")))
        times[level] = compile_level(units, level, src, obj_dir)
    out.append("## %d jobs: %d objects (%s sources)\n" %
               (jobs, len(units), " + ".join(str(n) for n in sizes)))
    groups, inside = census(times[CENSUS_LEVEL][2])
    total = [sum(v[0] for v in groups.values()), sum(v[1] for v in groups.values())]
    distinct = len(set().union(*(v[2] for v in groups.values())))
    out.append("Functions in the %s objects, by library template or the core's namespace "
               "(distinct: counted once however many objects define it):\n" % CENSUS_LEVEL)
    out.append("| group | functions | distinct | code bytes | share of bytes |")
    out.append("| --- | ---: | ---: | ---: | ---: |")
    for label, (count, size, names) in sorted(groups.items(), key=lambda kv: -kv[1][1]):
        out.append("| %s | %s | %s | %s | %.1f %% |" % (label, f"{count:,}", f"{len(names):,}",
                                                       f"{size:,}", 100 * size / total[1]))
    out.append("| all | %s | %s | %s | 100 %% |\n" % (f"{total[0]:,}", f"{distinct:,}",
                                                     f"{total[1]:,}"))
    out.append("Library functions by the first of the core's types they name (a variant by "
               "its first alternative, a lambda by its function; top 25):\n")
    out.append("| core type inside | functions | distinct | code bytes |")
    out.append("| --- | ---: | ---: | ---: |")
    for key, (count, size, names) in sorted(inside.items(), key=lambda kv: -kv[1][1])[:25]:
        out.append("| `%s` | %s | %s | %s |" % (key, f"{count:,}", f"{len(names):,}", f"{size:,}"))
    out.append("")
    out.append("Compiling the objects, all at once (s), and the functions they define:\n")
    out.append("| level | wall, slowest object | CPU, all objects | functions | code bytes | "
               "object files, bytes |")
    out.append("| --- | ---: | ---: | ---: | ---: | ---: |")
    for level in LEVELS + [BUILD_LEVELS]:
        slowest, cpu, objects = times[level]
        found = [f for obj in objects for f in functions(obj)]
        cells = ["–", "–", "–"]
        if objects:
            cells = [f"{len(found):,}", f"{sum(s for s, _ in found):,}",
                     f"{sum(os.path.getsize(o) for o in objects):,}"]
        out.append("| `%s` | %.1f | %.1f | %s |" % (level, slowest, cpu, " | ".join(cells)))
    out.append("")


def main():
    args = sys.argv[1:]
    src = args[args.index("--src") + 1]
    work = args[args.index("--work") + 1]
    splits = [a for a in args if ":" in a and a.split(":", 1)[0].isdigit()]
    cxx = os.environ.get("CXX") or "c++"
    version = subprocess.run(shlex.split(cxx) + ["--version"], capture_output=True,
                             text=True).stdout.splitlines()[0]
    out = ["# Functions per object of the C++ core\n",
           "Sources: `%s`. Compiler: %s, flags `-std=c++20 -fPIC -DNDEBUG -I src` and the "
           "level. %s, %d cores, load average %s at the start.\n" %
           (src, version, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), os.cpu_count(),
            " ".join(open("/proc/loadavg").read().split()[:3]))]
    for split in splits:
        jobs, unity_dir = split.split(":", 1)
        split_section(int(jobs), unity_dir, src, work, out)
    sys.stdout.write("\n".join(out).rstrip() + "\n")


if __name__ == "__main__":
    main()
