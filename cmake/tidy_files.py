#!/usr/bin/env python3
"""Runs clang-tidy over the sources of a compile-command file, and again only over what changed since it passed.

usage: tidy_files.py TIDY_BUILD JOBS PATTERN...
Checks each source of TIDY_BUILD/compile_commands.json whose path matches one of the PATTERNs (regular expressions),
JOBS at once, and prints what clang-tidy finds. A source that passes leaves its fingerprint in TIDY_BUILD/passed/:
a digest of the tool's version, the checks' configuration, the source's command and every file that it reads, each
by its path and content. A source whose fingerprint is there would be checked on the same text by the same checks,
so it passes again without being checked. Exits 1 when any source has a finding.
"""
import concurrent.futures
import hashlib
import json
import pathlib
import re
import subprocess
import sys


def tool_version():
    return subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout


def dependencies(entry):
    """The files that the source reads, from the compiler's own list; None when it cannot say."""
    arguments, rest = [], iter(entry["arguments"])
    for word in rest:
        if word == "-o":
            next(rest)
        elif word != "-c":
            arguments.append(word)
    listed = subprocess.run(arguments + ["-M", "-MF", "-"], cwd=entry["directory"], capture_output=True, text=True)
    if listed.returncode != 0:
        return None
    words = listed.stdout.replace("\\\n", " ").split()
    return [word for word in words[1:] if word != "\\"]  # after the object's name and its colon


def fingerprint(entry, common, contents):
    files = dependencies(entry)
    if files is None:
        return None
    digest = hashlib.sha256(common)
    digest.update(json.dumps(entry, sort_keys=True).encode())
    for name in files:
        path = pathlib.Path(entry["directory"], name).resolve()
        if path not in contents:
            contents[path] = hashlib.sha256(path.read_bytes()).digest()
        digest.update(str(path).encode() + b"\0" + contents[path])
    return digest.hexdigest()


def check(entry, passed, key, common):
    run = subprocess.run(["clang-tidy", "-p", str(passed.parent), "--quiet", entry["file"]], capture_output=True,
                         text=True)
    found = run.returncode != 0 or "warning:" in run.stdout or "error:" in run.stdout
    # A text that was edited while it was checked passed as it was read, which may be neither fingerprint.
    if not found and key and fingerprint(entry, common, {}) == key:
        (passed / key).touch()
    return found, run.stdout + run.stderr


def main(build, jobs, patterns):
    build = pathlib.Path(build).resolve()
    passed = build / "passed"
    passed.mkdir(exist_ok=True)
    entries = [entry for entry in json.loads((build / "compile_commands.json").read_text())
               if any(re.search(pattern, entry["file"]) for pattern in patterns)]
    listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "*.clang-tidy"], capture_output=True,
                            text=True, check=True).stdout.split()
    configurations = sorted(pathlib.Path(name).resolve() for name in listed)
    common = (tool_version() + "".join(path.read_text() for path in configurations)).encode()
    contents = {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        keys = list(pool.map(lambda entry: fingerprint(entry, common, contents), entries))
        due = [(entry, key) for entry, key in zip(entries, keys) if not (key and (passed / key).exists())]
        print(f"{len(due)} of {len(entries)} sources to check; the others passed on the same text", flush=True)
        findings = 0
        for found, output in pool.map(lambda item: check(item[0], passed, item[1], common), due):
            findings += found
            if output.strip():
                print(output, end="", flush=True)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]), sys.argv[3:]))
