#!/usr/bin/env python3
"""Lists the settings of the compiled sample models for a companion program's author: every function with its id,
its name in the driver's headers, its type and its English name, and the elements of a list with their ids and names.

    list_settings.py --uicore src/uicore --strings model_strings.rc --out settings.md kx100.cfgx kx200.cfgx
    list_settings.py ... --check docs/sample-settings.md

With --check it compares the listing with that document and fails, showing the difference, when they disagree.
"""

import argparse
import difflib
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

TYPES = {"0": "list", "2": "integer", "3": "real", "4": "string"}


def function_names(uicore):
    """The constants of function_ids.h by id: `kMediaType = 1` gives {1: "MediaType"}."""
    names = {}
    text = (uicore / "ids" / "function_ids.h").read_text(encoding="utf-8")
    for name, number in re.findall(r"constexpr\s+std::uint32_t\s+k(\w+)\s*=\s*(\d+)\s*;", text):
        names.setdefault(int(number), name)
    return names


def strings(path):
    texts = {}
    for number, text in re.findall(r'^\s*(\d+)\s+"((?:[^"]|"")*)"', path.read_text(encoding="utf-8"), re.M):
        texts[int(number)] = text.replace('""', '"')
    return texts


def read_model(path):
    """{fid: (type, rscid, [(eid, rscid)])} of a compiled model; the keywords are the files' short ones."""
    root = ET.parse(path).getroot()
    namespace = root.tag.split("}")[0] + "}" if root.tag.startswith("{") else ""
    functions = {}
    for section in root.findall(namespace + "f"):
        for function in section.findall(namespace + "F"):
            elements = [(int(e.get("e")), e.get("r")) for e in function.findall(namespace + "E")]
            functions[int(function.get("f"))] = (function.get("t", "0"), function.get("r"), elements)
    return functions


def cell(text):
    return text.replace("|", "\\|").replace("\n", " ")


def listing(models, names, texts):
    def label(rscid):
        return cell(texts.get(int(rscid), "")) if rscid else ""

    variants = list(models)
    fids = sorted(set().union(*(set(m) for m in models.values())))
    lines = [
        "# The settings of the sample models",
        "",
        "Generated from the compiled models by the build (`sample/tools/list_settings.py`); the test",
        "`docs.SampleSettings.MatchTheModels` fails when this document and the models disagree. After a change of the",
        "models, copy `build/x64/sample/settings.md` over this file.",
        "",
        "Type is what `KXDI2_GetFunctionInfo(KXDI2_FUNCTION_TYPE)` answers: list 0, integer 2, real 3, string 4. The",
        "header name is the constant of `src/uicore/ids/function_ids.h`, without its `k`. A function that a model lacks",
        "answers `KXDI2_FUNCTION_PRESENT` with 0 there.",
        "",
        "| fid | header name | type | name | " + " | ".join(variants) + " |",
        "|---|---|---|---|" + "---|" * len(variants),
    ]
    for fid in fids:
        first = next(m[fid] for m in models.values() if fid in m)
        kind, rscid, _ = first
        present = ["yes" if fid in models[v] else "" for v in variants]
        lines.append(f"| {fid} | {names.get(fid, '')} | {TYPES.get(kind, kind)} {kind} | {label(rscid)} | "
                     + " | ".join(present) + " |")

    lines += ["", "## Elements of the list settings", "",
              "An element id that a variant lacks is refused (`KXDI2_REFUSED`) by `KXDI2_SetData` there."]
    for fid in fids:
        owners = [v for v in variants if fid in models[v] and models[v][fid][0] == "0"]
        if not owners:
            continue
        rows = {}
        for variant in owners:
            for eid, rscid in models[variant][fid][2]:
                rows.setdefault(eid, [rscid, []])[1].append(variant)
        if not rows:
            continue
        title = names.get(fid) or label(models[owners[0]][fid][1]) or "function"
        lines += ["", f"### {fid} {title}", "", "| eid | name | in |", "|---|---|---|"]
        for eid, (rscid, present) in rows.items():
            where = "all" if len(present) == len(variants) else ", ".join(present)
            lines.append(f"| {eid} | {label(rscid)} | {where} |")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--uicore", type=Path, required=True, help="the folder of ids/function_ids.h")
    parser.add_argument("--strings", type=Path, required=True, help="the resource script of the models' names")
    parser.add_argument("--out", type=Path, help="the listing to write")
    parser.add_argument("--check", type=Path, help="a document that must equal the listing")
    parser.add_argument("models", type=Path, nargs="+", help="compiled models, named for their variant")
    arguments = parser.parse_args()

    models = {path.stem: read_model(path) for path in arguments.models}
    text = listing(models, function_names(arguments.uicore), strings(arguments.strings))
    if arguments.out:
        arguments.out.write_text(text, encoding="utf-8")
    if arguments.check:
        document = arguments.check.read_text(encoding="utf-8") if arguments.check.exists() else ""
        if document != text:
            sys.stdout.writelines(difflib.unified_diff(document.splitlines(True), text.splitlines(True),
                                                       str(arguments.check), "the models"))
            print(f"\n{arguments.check} does not match the models; copy the build's listing over it.")
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
