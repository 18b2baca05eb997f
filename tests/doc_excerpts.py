#!/usr/bin/env python3
"""Checks the C excerpts of a document against the example program that they are taken from: each excerpt is the
program's text as it stands, and each type, macro and function of the program that an excerpt uses is declared in an
excerpt too, so that a reader who copies them has all that they need.

    doc_excerpts.py docs/companion-api.md examples/companion_calls.c

A block that opens with ```c is an excerpt; a sketch of calls uses a plain block.
"""

import re
import sys
from pathlib import Path

EXCERPT = re.compile(r"^```c\n(.*?)^```", re.S | re.M)
DECLARATIONS = [
    re.compile(r"^typedef\b[^;]*?\(WINAPI\s*\*\s*(\w+)\)", re.M),
    re.compile(r"^#define (\w+)", re.M),
    re.compile(r"^static [\w\s*]*?\b(\w+)\(", re.M),
]


def declared(text):
    return {name for pattern in DECLARATIONS for name in pattern.findall(text)}


def main():
    document_path, program_path = Path(sys.argv[1]), Path(sys.argv[2])
    document = document_path.read_text(encoding="utf-8")
    program = program_path.read_text(encoding="utf-8")
    own = declared(program)
    errors, shown = [], set()
    excerpts = [(document.count("\n", 0, match.start(1)) + 1, match[1]) for match in EXCERPT.finditer(document)]
    for line, excerpt in excerpts:
        shown |= declared(excerpt)
        if excerpt not in program:
            errors.append(f"{document_path}:{line}: this excerpt is not the text of {program_path} as it stands")
    for line, excerpt in excerpts:
        for name in sorted(own & set(re.findall(r"\b\w+\b", excerpt)) - shown):
            errors.append(f"{document_path}:{line}: the excerpt uses {name}, which {program_path} declares and no "
                          "excerpt shows")
    print("\n".join(errors))
    return 1 if errors or not excerpts else 0


if __name__ == "__main__":
    sys.exit(main())
