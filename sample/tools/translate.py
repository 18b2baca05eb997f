#!/usr/bin/env python3
"""Joins the English resource scripts into en.rc, and makes the right-to-left ar.rc of them.

A catalog has lines of the form `English = translation`. Its English has no access key and no final ":" or "...":
those are carried over, and each dialog's access keys are chosen anew. A text that stays needs no " = ". A
translation may mark its key itself, as texts that take turns on one button do, so that the key stays.
"""

import argparse
import re
import sys
from pathlib import Path

LITERAL = re.compile(r'"(?:[^"\\]|""|\\.)*"')
DIALOG = re.compile(r"^\w+ DIALOGEX .*$")
# A statement's text is its first literal; a later one names a window class.
STATEMENT_WITHOUT_TEXT = re.compile(r"^\s*(FONT|CLASS|#|//)")
WIDENING = 1.25
MIRRORED = "EXSTYLE WS_EX_LAYOUTRTL | WS_EX_RTLREADING"


def read_catalogs(paths):
    catalog = {}
    for path in paths:
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.strip() and not line.startswith("# "):
                english, _, translation = line.partition(" = ")
                catalog.setdefault(english.strip(), translation.strip() or english.strip())
    return catalog


def widen(line):
    """Gives a dialog, or an item of one, the room that the longer texts need."""
    def scaled(match):
        if not match[1]:
            return match[0]
        x, width = int(match[1]), int(match[3])
        left = round(x * WIDENING)
        return f"{left}, {match[2]}, {round((x + width) * WIDENING) - left}, {match[4]}"
    return re.sub(LITERAL.pattern + r"|\b(\d+), *(\d+), *(\d+), *(\d+)\b(?!, *\d)", scaled, line)


def anchor_punctuation(text):
    """Keeps a line's closing punctuation on its left, also where the line is drawn in left-to-right order."""
    if not re.search("[\u0600-\u06ff]", text):
        return text
    return re.sub(r"(?<=[.:)!])(?=\\n|$)", "\u200f", text)


class Translator:
    def __init__(self, catalog):
        self.catalog = catalog
        self.missing = set()
        self.keys = set()

    def translate(self, lines):
        """The lines in Arabic. Keys that the catalog marks are kept free in their dialog before the others are chosen."""
        translated = []
        for place, line in enumerate(lines):
            if DIALOG.match(line):
                self.keys = self._marked_keys(lines[place + 1:])
            translated.append(self.line(line))
        return translated

    def _marked_keys(self, lines):
        keys = set()
        for line in lines:
            if DIALOG.match(line) or line.startswith("END"):
                break
            literal = LITERAL.search(line)
            if literal and not STATEMENT_WITHOUT_TEXT.match(line):
                core = re.sub(r"&(?=\w)|:$|\.\.\.$", "", literal[0][1:-1]).strip()
                if marked := re.search(r"&(\w)", self.catalog.get(core, "")):
                    keys.add(marked[1])
        return keys

    def line(self, line):
        line = widen(line)
        if DIALOG.match(line):
            return f"{line}\n{MIRRORED}"
        if STATEMENT_WITHOUT_TEXT.match(line):
            return line
        return LITERAL.sub(lambda match: '"' + self._text(match[0][1:-1].replace('""', '"')).replace('"', '""') + '"',
                           line, count=1)

    def _text(self, text):
        plain = re.sub(r"&(?=\w)", "", text)
        core, ending = re.fullmatch(r"(.*?)(:|\.\.\.|)", plain, re.S).groups()
        if core.strip() not in self.catalog:
            if re.search(r"[A-Za-z]{2}", core):
                self.missing.add(core)
            return text
        translation = core.replace(core.strip(), self.catalog[core.strip()])
        return anchor_punctuation((self._with_key(translation) if plain != text else translation) + ending)

    def _with_key(self, text):
        if marked := re.search(r"&(\w)", text):
            self.keys.add(marked[1])
            return text
        for place, letter in enumerate(text):
            if letter.isalpha() and letter not in self.keys:
                self.keys.add(letter)
                return f"{text[:place]}&{text[place:]}"
        return text


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", type=Path, required=True)
    for option in ("--headers", "--scripts", "--catalogs"):
        parser.add_argument(option, type=Path, nargs="+", required=True)
    arguments = parser.parse_args()

    head = ["#include <windows.h>", "#include <commctrl.h>", *(f'#include "{path}"' for path in arguments.headers),
            "LANGUAGE LANG_NEUTRAL, SUBLANG_NEUTRAL"]
    lines = [line for path in arguments.scripts for line in path.read_text(encoding="utf-8").splitlines()]
    translator = Translator(read_catalogs(arguments.catalogs))
    for name, body in (("en.rc", lines), ("ar.rc", translator.translate(lines))):
        (arguments.out / name).write_text("\n".join(head + body) + "\n", encoding="utf-8")
    for text in sorted(translator.missing):
        print(f"warning: no *.ar.txt translates: {text}", file=sys.stderr)


if __name__ == "__main__":
    main()
