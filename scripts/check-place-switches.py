#!/usr/bin/env python3
"""Checks that the compiler names every function a new junk place needs.

Adds a place to `LinuxJunkPlace` (in a copy of model/JunkRule.h that shadows the real one), compiles
each core source that names the enumeration or the places' listing with -Wswitch as an error, and
compares the functions whose switch the compiler stops at with the list given: a switch that ends in
a `default`, or a place told apart by comparisons, passes a new place silently and is missing from
what the compiler names.

Usage: check-place-switches.py COMPILER SRC FUNCTION...
Prints what differs and exits 1 when the compiler names other functions than the ones given.
"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

NEW_PLACE = "placeNobodyHandles"
ENUM = re.compile(r"(enum class LinuxJunkPlace\s*\{)")
UNHANDLED = re.compile(r"^([^:\s]+):(\d+):\d+: (?:error|warning): enumeration value '" + NEW_PLACE + "' not handled")
# A function definition begins at the start of a line (the code is formatted by one style).
DEFINITION = re.compile(r"^[A-Za-z].*?\b([A-Za-z_]\w*)\s*\([^;]*$")


def enclosing_function(path, line):
    lines = pathlib.Path(path).read_text(encoding="utf-8").splitlines()
    for text in reversed(lines[:line]):
        match = DEFINITION.match(text)
        if match and not text.startswith(("namespace", "using", "#", "}")):
            return match.group(1)
    return "?"


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    compiler, src, expected = sys.argv[1], pathlib.Path(sys.argv[2]), set(sys.argv[3:])
    header = (src / "model" / "JunkRule.h").read_text(encoding="utf-8")
    if not ENUM.search(header):
        print("no LinuxJunkPlace in model/JunkRule.h")
        return 1
    sources = sorted(p for p in src.rglob("*.cpp")
                     if re.search(r"LinuxJunkPlace|PlaceListing", p.read_text(encoding="utf-8")))
    named = set()
    with tempfile.TemporaryDirectory() as shadow:
        (pathlib.Path(shadow) / "model").mkdir()
        (pathlib.Path(shadow) / "model" / "JunkRule.h").write_text(
            ENUM.sub(r"\1 " + NEW_PLACE + ",", header, count=1), encoding="utf-8")
        for source in sources:
            run = subprocess.run([compiler, "-std=c++20", "-fsyntax-only", "-Wswitch", "-Werror",
                                  "-iquote", shadow, "-I", str(src), str(source)],
                                 capture_output=True, text=True, env={**os.environ, "LC_ALL": "C"})
            for line in run.stderr.splitlines():
                match = UNHANDLED.match(line)
                if match:
                    named.add(enclosing_function(match.group(1), int(match.group(2))))
            if run.returncode != 0 and not any(UNHANDLED.match(l) for l in run.stderr.splitlines()):
                print(f"{source} does not compile:\n{run.stderr}")
                return 1
    print("the compiler names: " + ", ".join(sorted(named)))
    if named != expected:
        for name in sorted(expected - named):
            print(f"a new place passes {name} silently")
        for name in sorted(named - expected):
            print(f"{name} needs every place too: add it to the list")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
