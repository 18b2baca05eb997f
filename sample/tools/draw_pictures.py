#!/usr/bin/env python3
"""Runs the `draw(resources)` of each drawing, and writes the pictures and pictures.rc, which lists them.

An id is the name of a #define, or an expression such as "IDB_PAPER_BASE+20".
"""

import argparse
import re
import runpy
from pathlib import Path


class Resources:
    def __init__(self, folder, headers):
        self.folder = folder
        self.numbers = {}
        self.lines = ["#include <windows.h>", "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL"]
        for header in headers:
            text = header.read_text(encoding="utf-8").replace("\\\n", "")
            self.numbers.update({name: int(value) for name, value in re.findall(r"^#define\s+(\w+)\s+(\d+)", text, re.M)})

    def number(self, name):
        return sum(int(term) if term.isdigit() else self.numbers[term] for term in str(name).split("+"))

    def _file(self, name, kind, extension):
        path = self.folder / f"{self.number(name)}_{kind}.{extension}"
        self.lines.append(f'{self.number(name)} {kind} "{path}"')
        return path

    def icon(self, name, image):
        image.save(self._file(name, "ICON", "ico"), sizes=[image.size], bitmap_format="bmp")

    def bitmap(self, name, image):
        """24 bits a pixel."""
        image.convert("RGB").save(self._file(name, "BITMAP", "bmp"))

    def raw(self, name, kind, content):
        """The content of a file, as a resource of a type such as "CURSOR" or "RCDATA"."""
        self._file(name, kind, "bin").write_bytes(content)

    def string(self, name, text):
        self.lines.append(f'STRINGTABLE BEGIN {self.number(name)} "{text}" END')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, required=True)
    for option in ("--headers", "--drawings"):
        parser.add_argument(option, type=Path, nargs="+", required=True)
    arguments = parser.parse_args()

    resources = Resources(arguments.out, arguments.headers)
    for drawing in arguments.drawings:
        runpy.run_path(str(drawing))["draw"](resources)
    (arguments.out / "pictures.rc").write_text("\n".join(resources.lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
