#!/usr/bin/env python3
"""Fails on an include in src/ that points up or sideways across the layers of docs/architecture.md."""
import pathlib
import re
import sys

# A folder may include the folders of a lower rank, and its own.
RANKS = {"platform": 0, "store": 1, "uicore": 1, "commuutil": 2, "stamp": 2, "datamgr": 3, "uiproc": 4,
         "stamp/dialogs": 4, "ptprovider": 5, "companion": 5, "ddi": 6}
# The settings-store module stands on the platform alone.
ONLY = {"store": {"platform"}}
# Sideways, or up, by design: the dialogs of the stamps are built on the dialog framework, and the hub's creation
# code makes what it lends.
ALLOWED = [
    (re.compile(r"stamp/dialogs/"), {"uiproc", "datamgr"}),
    (re.compile(r"datamgr/hub/[^/]+\.cpp$"), {"uiproc", "stamp/dialogs"}),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer(path):
    """The layer of a path below src/, or None for a file outside the layers."""
    parts = path.split("/")
    if len(parts) > 2 and "/".join(parts[:2]) in RANKS:
        return "/".join(parts[:2])
    return parts[0] if parts[0] in RANKS else None


def wrong(source, target):
    """Why `source` may not include `target`, or None."""
    if target.split("/")[0] in ("harness", "sample", "tests"):
        return "the product includes the harness or the tests"
    low, high = layer(target), layer(source)
    if low is None or high is None or low == high:
        return None
    if any(pattern.match(source) and low in allowed for pattern, allowed in ALLOWED):
        return None
    if high in ONLY:
        return None if low in ONLY[high] else f"{high} stands on {', '.join(sorted(ONLY[high]))} alone"
    return None if RANKS[low] < RANKS[high] else f"{high} includes {low}, which is not below it"


def main(src):
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = path.relative_to(src).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            reason = match and wrong(source, match.group(1))
            if reason:
                faults.append(f"src/{source}:{number}: {match.group(1)}: {reason}")
    print("\n".join(faults) or "Every include points down.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
