#!/usr/bin/env python3
"""Counts the include graph's faults among the core's layers.

Upward includes: a core file including a header of a layer above its own, or
of the command line or the desktop application. Cycles: the groups of core
units (a header and its source, named folder/Stem) that include each other
round a circle, found as strongly connected components of more than one unit.

The desktop application's units (app/<room>/Stem, its headers included by
name) are counted apart: the cycles among them that span rooms, and those
through the main frame.

Reads the working tree, or the tree of a commit when one is given:
    scripts/include-graph.py [COMMIT] [--list]
"""
import re
import subprocess
import sys
from pathlib import Path

LAYERS = ["platform", "book", "VortanParser", "ClangImport", "model", "project", "helpfiles", "build"]
TOP = ["cli", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_sources(root, commit):
    files = {}
    if commit:
        names = subprocess.check_output(
            ["git", "-C", root, "ls-tree", "-r", "--name-only", commit, "src"], text=True
        ).split()
        for name in names:
            if name.endswith((".h", ".cpp")):
                files[name[4:]] = subprocess.check_output(
                    ["git", "-C", root, "show", f"{commit}:{name}"], text=True, errors="replace"
                )
    else:
        for path in Path(root, "src").rglob("*"):
            if path.suffix in (".h", ".cpp"):
                files[str(path.relative_to(Path(root, "src")))] = path.read_text(errors="replace")
    return files


def strongly_connected(nodes, edges):
    index, low, stack, on, groups = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(10000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            groups.append(sorted(group))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return groups


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    show = "--list" in sys.argv
    root = str(Path(__file__).resolve().parent.parent)
    files = read_sources(root, args[0] if args else None)
    rank = {layer: i for i, layer in enumerate(LAYERS)}

    upward = []
    edges = {}
    units = set()
    for name, text in files.items():
        layer = name.split("/")[0]
        if layer not in rank:
            continue
        unit = name.rsplit(".", 1)[0]
        units.add(unit)
        for header in INCLUDE.findall(text):
            target = header.split("/")[0] if "/" in header else layer
            if "/" not in header:
                header = f"{layer}/{header}"
            if target in TOP or (target in rank and rank[target] > rank[layer]):
                upward.append(f"{name} -> {header}")
            if target in rank and header in files:
                other = header.rsplit(".", 1)[0]
                if other != unit:
                    edges.setdefault(unit, set()).add(other)

    cycles = [g for g in strongly_connected(units, edges) if len(g) > 1]
    app_cycles = app_cycle_groups(files)
    across = [g for g in app_cycles if len({unit.rsplit("/", 1)[0] for unit in g}) > 1]
    framed = [g for g in app_cycles if any(unit.endswith("/MainFrm") for unit in g)]
    print(f"upward includes: {len(upward)}")
    print(f"core cycle groups: {len(cycles)} ({sum(len(g) for g in cycles)} units)")
    print(f"app cycle groups: {len(app_cycles)} ({sum(len(g) for g in app_cycles)} units), "
          f"across rooms: {len(across)}, through the main frame: {len(framed)}")
    if show:
        for line in sorted(upward):
            print("  up   ", line)
        for group in cycles + app_cycles:
            print("  cycle", " ".join(group))


def app_cycle_groups(files):
    app = {name: text for name, text in files.items() if name.startswith("app/")}
    by_file = {name.rsplit("/", 1)[-1]: name for name in app}
    edges = {}
    units = set()
    for name, text in app.items():
        unit = name.rsplit(".", 1)[0]
        units.add(unit)
        for header in INCLUDE.findall(text):
            other = by_file.get(header)
            if other is not None and other.rsplit(".", 1)[0] != unit:
                edges.setdefault(unit, set()).add(other.rsplit(".", 1)[0])
    return [g for g in strongly_connected(units, edges) if len(g) > 1]


if __name__ == "__main__":
    main()
