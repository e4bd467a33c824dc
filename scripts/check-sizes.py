#!/usr/bin/env python3
"""Checks that no function is longer than 90 lines and no source file longer than 600.

A function runs from the first line of its declaration to the line of its closing brace. It is found
by counting braces in the text with its comments, strings and character literals blanked out: a brace
block that opens outside every function, and is neither a namespace, class, struct, union or enum
body nor an initialiser (`= {`), is a function body; what opens inside it (lambdas, local classes)
counts as part of it. That is rough, but our code is formatted by one style and the measure only has
to catch the long ones. The LZFSE codec keeps its reference structure and is left out.

Usage: check-sizes.py [SRC] [--max-function N] [--max-file N]
Prints what it finds and exits 1 when anything is.
"""
import argparse
import os
import re
import sys

EXCLUDED = ("platform/lzfse/",)
CONTAINER = re.compile(r"^(?:\[\[[^\]]*\]\]\s*)*(?:export\s+|inline\s+|typedef\s+)*"
                       r"(?:namespace|class|struct|union|enum|extern\s+\"C\\?\"?)\b")
TEMPLATE = re.compile(r"^template\s*<")
ACCESS = ("public", "private", "protected", "signals", "public slots", "private slots",
          "protected slots", "Q_OBJECT public", "Q_OBJECT private")
RAW_STRING = re.compile(r'R"([^(\s]{0,16})\(')


def blank(text):
    """The text with comments, string and character literals and preprocessor lines turned to spaces,
    line breaks kept, so that braces are only the code's own and line numbers still hold."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                out.append(" ")
                i += 1
            continue
        if c == "\n":
            out.append(c)
            line_start = True
            i += 1
            continue
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:end]))
            i = end
        elif c == "R" and RAW_STRING.match(text, i) and not (i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = RAW_STRING.match(text, i)
            end = text.find(")" + m.group(1) + '"', m.end())
            end = n if end < 0 else end + len(m.group(1)) + 2
            out.append("".join(ch if ch == "\n" else " " for ch in text[i:end]))
            i = end
        elif c in "\"'":
            # A digit separator (1'000'000) is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() \
                    and (i + 2 >= n or text[i + 2] != "'"):
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(" " * (min(j + 1, n) - i))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def strip_template(header):
    """The declaration without its leading `template <...>` clauses."""
    while TEMPLATE.match(header):
        depth, k = 0, header.index("<")
        while k < len(header):
            depth += {"<": 1, ">": -1}.get(header[k], 0)
            k += 1
            if depth == 0:
                break
        header = header[k:].lstrip()
    return header


def is_initialiser(header):
    """An `=` outside parentheses and brackets (not an operator's name) makes the brace a value."""
    depth = 0
    for k, ch in enumerate(header):
        if ch in "([":
            depth += 1
        elif ch in ")]":
            depth -= 1
        elif ch == "=" and depth == 0:
            before = header[:k].rstrip()
            after = header[k + 1:k + 2]
            if before.endswith(("operator", "=", "!", "<", ">")) or after == "=":
                continue
            return True
    return False


def functions(code):
    """(first line, last line, name) of every function body outside other functions."""
    found = []
    stack = []  # for each open brace: True where it opened a function body
    header_start = 0
    inside = 0  # how many open braces are function bodies or lie inside one
    in_init_list = False  # a constructor's member initialiser in braces has just closed
    for k, ch in enumerate(code):
        if ch == "{":
            if inside:
                stack.append(True)
                inside += 1
                continue
            header = code[header_start:k]
            text = strip_template(" ".join(header.split()))
            if in_init_list:
                body, first = True, None  # the next initialiser, or the body, of the same constructor
            else:
                body = bool(text) and not CONTAINER.match(text) and not is_initialiser(text) and "(" in text
                first = header_start + (len(header) - len(header.lstrip()))
            stack.append(body)
            if body:
                inside = 1
                if first is not None:
                    found.append([code.count("\n", 0, first) + 1, None, name_of(text)])
            in_init_list = False
            header_start = k + 1
        elif ch == "}":
            if stack:
                stack.pop()
            if inside:
                inside -= 1
                if inside == 0:
                    found[-1][1] = code.count("\n", 0, k) + 1
                    following = code[k + 1:].lstrip()[:1]
                    in_init_list = following in (",", "{")
            header_start = k + 1
        elif ch == ";" and not inside:
            header_start = k + 1
        elif ch == ":" and not inside and code[header_start:k].strip() in ACCESS:
            header_start = k + 1
    return [(first, last, name) for first, last, name in found if last is not None]


def name_of(header):
    """The declared name: the word before the parameter list's opening parenthesis."""
    m = re.search(r"([~\w:]+(?:operator\s*\S+?)?)\s*\(", header)
    return m.group(1) if m else header[:40]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("src", nargs="?",
                        default=os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")))
    parser.add_argument("--max-function", type=int, default=90)
    parser.add_argument("--max-file", type=int, default=600)
    args = parser.parse_args()
    problems = []
    for folder, dirs, names in os.walk(args.src):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, args.src).replace(os.sep, "/")
            if rel.startswith(EXCLUDED):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            lines = text.count("\n") + (0 if text.endswith("\n") or not text else 1)
            if lines > args.max_file:
                problems.append(f"{rel}: {lines} lines (more than {args.max_file})")
            for first, last, fname in functions(blank(text)):
                length = last - first + 1
                if length > args.max_function:
                    problems.append(f"{rel}:{first}: {fname} is {length} lines (more than {args.max_function})")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problems" if problems else "no function or file too long")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
