#!/usr/bin/env python3
"""Checks the source tree's layering: every include runs downward, and no two units include each other.

Layers, lowest first: platform, model, engines, system (the core, without Qt), then app, views, shell.
A file may include files of its own layer and of the layers below it. A unit is a source file with its
own header (Foo.cpp and Foo.h); two units form a circle when each one's header or source reaches the
other's header, directly or through other units. Prints what it finds and exits 1 when anything is.
"""
import os
import re
import sys

LAYERS = ["platform", "model", "engines", "system", "app", "views", "shell"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    top = path.split("/", 1)[0]
    return LAYERS.index(top) if top in LAYERS else None


def main():
    src = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src = os.path.normpath(sys.argv[1] if len(sys.argv) > 1 else src)
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                rel = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    files[rel] = INCLUDE.findall(f.read())
    problems = []
    for rel, includes in sorted(files.items()):
        own = layer_of(rel)
        for inc in includes:
            theirs = layer_of(inc)
            if own is not None and theirs is not None and theirs > own:
                problems.append(f"{rel} includes {inc}, a layer above its own")
    # Units: the stem of each header that has a source beside it.
    unit = lambda path: path.rsplit(".", 1)[0]
    units = {unit(p) for p in files if p.endswith(".cpp") and unit(p) + ".h" in files}
    reaches = {u: set() for u in units}
    for rel, includes in files.items():
        u = unit(rel)
        if u not in units:
            continue
        for inc in includes:
            v = unit(inc)
            if v in units and v != u and inc.endswith(".h"):
                reaches[u].add(v)
    problems += [f"circle between units: {' -> '.join(c)}" for c in circles(reaches)]
    for p in problems:
        print(p)
    print(f"{len(files)} files, {len(units)} units: " + ("layering holds" if not problems else f"{len(problems)} problems"))
    return 1 if problems else 0


def circles(graph):
    """Each strongly connected group of more than one unit (Tarjan), as a readable path."""
    index, low, on, stack, out, counter = {}, {}, set(), [], [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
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
            if len(group) > 1:
                out.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


if __name__ == "__main__":
    sys.exit(main())
