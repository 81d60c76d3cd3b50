#!/usr/bin/env python3
"""Fails on an #include that points up the layer table of docs/architecture.md.

The table's rows name a folder in backticks in the first cell and, in the last cell, the
folders it may include directly, also in backticks ("any" for tests and tools that may reach
everything). What a folder may include is closed over: a layer may use whatever the layers
it names may use. A file belongs to the longest folder of the table that holds it.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "docs" / "architecture.md"


def read_layers():
    uses = {}
    for line in TABLE.read_text().splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 3 or not re.fullmatch(r"`[^`]+/`", cells[0]):
            continue
        folder = cells[0].strip("`")
        last = cells[-1]
        uses[folder] = None if last == "any" else set(re.findall(r"`([^`]+/)`", last))
    if not uses:
        sys.exit(f"{TABLE}: no layer table found")
    for folder, used in uses.items():
        for other in used or ():
            if other not in uses:
                sys.exit(f"{TABLE}: {folder} may use {other}, which is not in the table")
    return uses


def closure(uses):
    reach = {}
    for folder in uses:
        if uses[folder] is None:
            reach[folder] = None
            continue
        seen, todo = set(), list(uses[folder])
        while todo:
            other = todo.pop()
            if other in seen:
                continue
            seen.add(other)
            todo.extend(uses[other] or ())
        reach[folder] = seen
    return reach


def owner(path, folders):
    best = None
    for folder in folders:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    uses = read_layers()
    reach = closure(uses)
    files = subprocess.run(["git", "ls-files", "*.cpp", "*.h", "*.h.in"], cwd=ROOT,
                           check=True, capture_output=True, text=True).stdout.split()
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    faults = []
    for name in files:
        layer = owner(name, uses)
        if layer is None:
            faults.append(f"{name}: in no folder of the layer table")
            continue
        if reach[layer] is None:
            continue
        text = (ROOT / name).read_text()
        for number, line in enumerate(text.splitlines(), 1):
            m = include.match(line)
            if not m or "/" not in m.group(1):
                continue
            target = owner(m.group(1), uses)
            if target is None or (target != layer and target not in reach[layer]):
                faults.append(f"{name}:{number}: {layer} may not include {m.group(1)}")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(f"{len(faults)} include(s) against the layer table of docs/architecture.md")
    print(f"includes: {len(files)} files follow the layer table")


if __name__ == "__main__":
    main()
