#!/usr/bin/env python3
"""Checks that the folders of src/ include one another in one direction only.

Each folder may include its own headers and those of the folders below it in LAYERS; an
include of a folder above, or of a folder missing from the list, is reported. The check also
reports every cycle between modules (a header and its source file) anywhere in src/, so that no
two files depend on each other through their includes.

Usage: tools/check_layers.py [src-dir]    (exit 0 when clean, 1 with the faults listed)
"""
import pathlib
import re
import sys

# Bottom first. A folder sees only itself and the folders before it.
LAYERS = [
    "platform",   # files, work files, time
    "base",       # error records, messages and their codes, the log, text helpers, open arguments
    "p21",        # the file forms, the reader (through a receiver) and writer, the instance table
    "instances",  # the write-side instance model
    "schema",     # the schema dictionary and conformance check
    "readbase",   # the read mappers' bases and the parameter converters
    "handout",    # the structures handed out to callers and their kinds
    "tables",     # the drawing tables, written and read
    "checks",     # validation, asking the drawing through one interface
    "writemap",   # mapping of assemblies and features onto instances
    "readmap",    # mapping of read instances back onto structures
    "session",    # the manager of the open file and the process-wide state
    "api",        # the exported functions
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = (".h", ".inc", ".cpp", ".cc")


def module_of(rel):
    """The module of a file: its path without the extension."""
    return rel.rsplit(".", 1)[0]


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src")
    rank = {name: i for i, name in enumerate(LAYERS)}
    faults = []
    edges = {}
    for path in sorted(p for p in src.rglob("*") if p.suffix in SOURCES):
        rel = path.relative_to(src).as_posix()
        folder = rel.split("/", 1)[0]
        if folder not in rank:
            faults.append(f"{rel}: folder {folder} is not in the layer list")
            continue
        mod = module_of(rel)
        for target in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            if "/" not in target:
                continue  # the public headers and system headers
            to_folder = target.split("/", 1)[0]
            if to_folder not in rank:
                faults.append(f"{rel}: includes {target} of a folder not in the layer list")
            elif rank[to_folder] > rank[folder]:
                faults.append(f"{rel}: includes {target} of {to_folder}, above {folder}")
            to_mod = module_of(target)
            if to_mod != mod and (src / target).exists():
                edges.setdefault(mod, set()).add(to_mod)

    # Cycles between modules: a depth-first walk that reports each back edge's cycle once.
    state = {}
    seen_cycles = set()

    def walk(start):
        stack = [(start, iter(sorted(edges.get(start, ()))))]
        path = [start]
        state[start] = 1
        while stack:
            node, it = stack[-1]
            nxt = next(it, None)
            if nxt is None:
                state[node] = 2
                stack.pop()
                path.pop()
                continue
            if state.get(nxt) == 1:
                cycle = path[path.index(nxt):]
                key = frozenset(cycle)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    faults.append("module cycle: " + " -> ".join(cycle + [nxt]))
            elif nxt not in state:
                state[nxt] = 1
                stack.append((nxt, iter(sorted(edges.get(nxt, ())))))
                path.append(nxt)

    for mod in sorted(edges):
        if mod not in state:
            walk(mod)

    for f in faults:
        print(f)
    if faults:
        print(f"layer check: {len(faults)} fault(s)")
        return 1
    print("layer check: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
