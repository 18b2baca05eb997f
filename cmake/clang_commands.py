#!/usr/bin/env python3
"""Writes the MinGW build's compile commands again for clang's tools.

usage: clang_commands.py BUILD TARGET INCLUDE...
Reads BUILD/compile_commands.json and writes BUILD/tidy/compile_commands.json: the sources of this checkout, compiled
for TARGET with GCC's library headers (the INCLUDE folders) in place of clang's, GCC's precompiled header read as the
text it was made of, and no warnings of the compiler, which the build itself reports.
"""
import json
import pathlib
import shlex
import sys

# GCC's flags that clang does not know.
GCC_ONLY = {"-fno-use-linker-plugin"}


def main(build, target, includes):
    build = pathlib.Path(build).resolve()
    root = pathlib.Path.cwd().resolve()
    tidy = build / "tidy"
    tidy.mkdir(exist_ok=True)
    commands = []
    for entry in json.loads((build / "compile_commands.json").read_text()):
        source = pathlib.Path(entry["file"])
        if root not in source.parents or build in source.parents or source.suffix not in (".cpp", ".c"):
            continue
        words = shlex.split(entry["command"])
        arguments = ["clang++", f"--target={target}", "-nostdlibinc", "-w"]
        for folder in includes:
            arguments += ["-isystem", folder]
        rest = iter(words[1:])
        for word in rest:
            if word == "-include":
                header = pathlib.Path(next(rest))
                if header.suffix == ".hxx":
                    # Clang would take the .gch beside it for its own and refuse it.
                    copy = tidy / f"{header.parent.name}.hxx"
                    copy.write_text(header.read_text())
                    header = copy
                arguments += ["-include", str(header)]
            elif not (word.startswith("-W") or word in GCC_ONLY):
                arguments.append(word)
        commands.append({"directory": entry["directory"], "file": str(source), "arguments": arguments})
    (tidy / "compile_commands.json").write_text(json.dumps(commands, indent=1))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
