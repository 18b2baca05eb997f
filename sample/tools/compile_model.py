#!/usr/bin/env python3
"""Translates the readable sources of a printer model into the files that the driver loads.

    model/*.xml  ->  <variant>.cfgx and model_strings.rc (the display names, for the language resources)
    ui/*/*.xml   ->  <variant>.ustx, and its tips and messages into the same script

The source language is described in sample/README.md.
"""

import argparse
import copy
import itertools
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.parsers import expat
from pathlib import Path

NAMESPACE = "http://schemas.kavon.example/vortex/business/v150"
FORMAT_VERSION = 150
STAMP_PLACEHOLDER = "@ctmver@"

# String ids of the display names. An id depends only on the function and on the element's place in it, because
# a DEVMODE keeps the id of a built-in stamp's text.
FUNCTION_STRINGS = 21000
TOGGLE_STRINGS = {"Off": 21990, "On": 21991}
ELEMENT_STRINGS = 22000
ELEMENTS_PER_FUNCTION = 32
STYLE_STRINGS = 12000
STYLE_TEXTS = {"tip": "tooltipid", "text": "textid", "caption": "captionid"}
TYPE_NAMESPACES = {"Control": "ControlType", "Dialog": "DialogType", "PropertySheet": "PageType"}

FUNCTION_ATTRIBUTES = {"fid", "element_sharefid", "forcelock_fid", "optctrl_fid", "msgctrl_fid",
                       "msgctrl_fid2_page_src"}
ELEMENT_ATTRIBUTES = {"eid", "base_eid", "setgroup_maineid"}
ELEMENT_OF_FUNCTION_ATTRIBUTES = {"recommend_inputbin": "InputBin"}  # an element of another function than its own
FLAG_NAMESPACES = {"Function": "function_flag", "DrvSubFunction": "function_flag", "Prohibit": "prohibit_flag",
                   "Control": "control_flag", "Dialog": "dialog_flag", "Message": "message_flag"}
VALUE_NAMESPACES = {"PrinterCapsCommon": "caps_common", "PrinterCapsInk1": "caps_ink1",
                    "PrinterCapsInk2": "caps_ink2"}
MERGED_SECTIONS = {"LogPrinterData", "UIInfoData"}
# The sections that a style template always has, empty or not: the driver refuses a template that lacks one.
STYLE_SECTIONS = ("DocumentPropertySheetsInfo", "DevicePropertySheetsInfo", "DialogInfo", "MessageInfo")
CONDITION_LISTS = ("On", "Off", "Hide", "Disable", "DisableObj")
UI_ONLY_FUNCTIONS = 501  # from here on the functions are those of the printer's UI information
LIST, INTEGER, STRING = "0", "2", "4"


class SourceError(Exception):
    pass


def snake_case(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


class Keywords:
    """Long name to short name, from the driver's own keyword list."""

    def __init__(self, path):
        self.elements, self.attributes, self.booleans, self.kinds = {}, {}, {}, {}
        tables = {"ELEMENT": self.elements, "ATTRIBUTE": self.attributes, "BOOLEAN": self.booleans}
        pattern = r'^KX_(\w+)\(\w+, \d+, "(\w+)", "(\w+)"(?:, (\w+))?\)'
        for table, long_name, short_name, kind in re.findall(pattern, path.read_text(encoding="utf-8"), re.M):
            tables[table][long_name] = short_name
            self.kinds[table, long_name] = kind


def id_headers(ids_header):
    """ids.h and the headers of ids that it includes."""
    included = re.findall(r'^#include "uicore/(ids/\w+\.h)"', ids_header.read_text(encoding="utf-8"), re.M)
    return [ids_header, *(ids_header.parent / name for name in included)]


class Symbols:
    """Every name that may stand for a number: `namespace.Name` or the name of a #define."""

    def __init__(self, ids_header, define_headers):
        self.numbers = {}
        self.function_names = {}
        header = "".join(path.read_text(encoding="utf-8") for path in [*id_headers(ids_header), *define_headers])
        for namespace, body in re.findall(r"^namespace ([a-z_0-9]+) \{(.*?)^\}", header, re.M | re.S):
            for name, value in re.findall(r"constexpr \S+ k(\w+) =\s+(\w+);", body):
                self.numbers[f"{namespace}.{name}"] = int(value, 0)
                if namespace == "fid":
                    self.function_names[int(value, 0)] = name
        for path in define_headers:
            text = path.read_text(encoding="utf-8").replace("\\\n", "")
            for enum, body in re.findall(r"^enum class (\w+)(.*?)^\}", text, re.M | re.S):
                self.numbers.update({f"{enum}.{name}": int(value) for name, value in re.findall(r"k(\w+) = (\d+)", body)})
            for name, value in re.findall(r"^#define\s+(\w+)\s+(-?\w+)", text, re.M):
                if re.fullmatch(r"-?\d\w*", value) or value in self.numbers:
                    self.numbers[name] = self.evaluate(value)

    def evaluate(self, text, *namespaces):
        """The value of `A|B+1`; a bare name is looked up in the given namespaces first."""
        result = 0
        for part in text.split("|"):
            result |= sum(self._term(term.strip(), namespaces) for term in part.split("+"))
        return result

    def _term(self, term, namespaces):
        if re.fullmatch(r"-?(0x[0-9A-Fa-f]+|\d+)", term):
            return int(term, 16 if "x" in term else 10)
        for name in [f"{namespace}.{term}" for namespace in namespaces] + [term]:
            if name in self.numbers:
                return self.numbers[name]
        raise SourceError(f"unknown name '{term}'")

    def function(self, text):
        return self.evaluate(text, "fid")

    def element_namespaces(self, function):
        """Where the element names of a function are: in the model's sources, then in ids.h."""
        name = self.function_names.get(function, "")
        return name, snake_case(name), "eid"


def merge_sections(target, source):
    for section in source:
        existing = target.find(section.tag)
        if existing is None:
            existing = ET.SubElement(target, section.tag, {key: section.get(key) for key in ("_file", "_line")})
        for child in section:
            twin = existing.find(child.tag) if child.tag in MERGED_SECTIONS else None
            if twin is None:
                existing.append(child)
            else:
                twin.extend(child)


def parse_with_lines(path):
    """The file's tree, each node with the line on which it starts in "_line"."""
    builder = ET.TreeBuilder()
    parser = expat.ParserCreate()

    def start(tag, attributes):
        builder.start(tag, {**attributes, "_line": str(parser.CurrentLineNumber)})

    parser.StartElementHandler = start
    parser.EndElementHandler = builder.end
    parser.CharacterDataHandler = builder.data
    try:
        parser.Parse(path.read_bytes(), True)
    except expat.ExpatError as error:
        raise SourceError(f"{path}:{error.lineno}: {expat.errors.messages[error.code]}") from error
    return builder.close()


def read_sources(folder, root_name):
    """One document with the sections of all the folder's files, in file-name order."""
    root = ET.Element(root_name)
    for path in sorted(folder.rglob("*.xml")):
        source = parse_with_lines(path)
        if source.tag != root_name:
            raise SourceError(f"{path}: the root must be <{root_name}>")
        for node in source.iter():
            node.set("_file", str(path.relative_to(folder.parent.parent)))
        merge_sections(root, source)
    return root


def place(node):
    """Where a node of the sources stands, as file:line."""
    return f"{node.get('_file', '?')}:{node.get('_line', '?')}"


def expand_groups(parent):
    """Replaces each <Group> by its children, which inherit its attributes; flags add up."""
    children = []
    for child in parent:
        expand_groups(child)
        if child.tag != "Group":
            children.append(child)
            continue
        for member in child:
            for name, value in child.items():
                if name in ("_file", "_line"):
                    continue
                own = member.get(name)
                member.set(name, value if own is None else f"{value}|{own}" if name == "flag" else own)
            children.append(member)
    parent[:] = children


def take(node, *names):
    """Removes the attributes, and their variant forms, from the node and returns them."""
    keys = [key for key in node.keys() if key.split(".")[-1] in names]
    return {key: node.attrib.pop(key) for key in keys}


def expand_function(node):
    """Turns the short forms into a <Function> with its elements."""
    if node.tag == "Toggle":
        default = node.attrib.pop("default", "Off")
        for name, string_id in TOGGLE_STRINGS.items():
            element = ET.SubElement(node, "Element", eid=f"toggle.{name}", rscid=str(string_id))
            if name == default:
                element.set("default", "true")
    elif node.tag == "Choice":
        default = node.attrib.pop("default")
        for value in node.attrib.pop("of").split():
            ET.SubElement(node, "Element", {"eid": value, **({"default": "true"} if value == default else {})})
    elif node.tag == "Integer":
        node.set("ftype", INTEGER)
        element = ET.SubElement(node, "Element", eid="0", default="true", **take(node, "unit"))
        ET.SubElement(element, "Value", take(node, "min", "max")).text = node.attrib.pop("default", "0")
    elif node.tag == "Text":
        node.set("ftype", STRING)
        element = ET.SubElement(node, "Element", eid="0", default="true", **take(node, "min", "max"))
        ET.SubElement(element, "String", max_length=node.attrib.pop("max_length")).text = node.attrib.pop("default", "")
    node.tag = "Function"
    node.set("ftype", node.get("ftype", LIST))


def expand_controls(dialog):
    """Turns the short forms of a dialog into <Control> nodes."""
    for node in dialog.findall("Switch"):
        node.tag = "Control"
        node.attrib.setdefault("type", "CheckBox")
        for state in ("On", "Off"):
            ET.SubElement(ET.SubElement(node, state), "Element", eid=f"toggle.{state}")
    for node in dialog.findall("DialogButtons"):
        dialog.remove(node)
        ET.SubElement(dialog, "Control", type=node.get("ok", "OkButton"), ctrlid="IDC_OK")
        ET.SubElement(dialog, "Control", type=node.get("cancel", "CancelButton"), ctrlid="IDC_CANCEL")
        ET.SubElement(dialog, "Control", type="HelpButton", ctrlid="IDC_HELP_BUTTON", helpid=dialog.get("did"))


def expand_rule(rule):
    """One rule for each combination of the listed functions and elements; `except` lists inverted entries."""
    alternatives = []
    for entry in rule:
        choices = []
        for function in entry.get("fid").split():
            if "except" in entry.attrib:
                where = {key: entry.get(key) for key in ("_file", "_line")}
                choices.append([{"fid": function, "eid": e, "inversion": "true", **where}
                                for e in entry.get("except").split()])
            else:
                choices += [[{**entry.attrib, "fid": function, "eid": e}] for e in entry.get("eid").split()]
        alternatives.append(choices)
    for combination in itertools.product(*alternatives):
        expanded = ET.Element("Prohibit", rule.attrib)
        for attributes in itertools.chain(*combination):
            ET.SubElement(expanded, "Element", attributes)
        yield expanded


class Model:
    """The model sources of all variants, expanded, with their names declared and their strings numbered."""

    def __init__(self, folder, symbols):
        self.symbols = symbols
        self.strings = {string_id: name for name, string_id in TOGGLE_STRINGS.items()}
        self.root = read_sources(folder, "ConfigData")
        expand_groups(self.root)
        functions = self.root.find("FunctionInfo")
        for function in functions:
            expand_function(function)
            self._declare_function(function)
        for function in functions:
            self._inherit_element_names(function)
        for entry in self.root.iter("DrvSubFunction"):
            self._label(entry, "label", "rscid", FUNCTION_STRINGS + symbols.function(entry.get("iid")))
        rules = self.root.find("ProhibitInfo")
        rules[:] = [expanded for rule in rules for expanded in expand_rule(rule)]

    def _label(self, node, label, attribute, string_id):
        if label in node.attrib:
            text = node.attrib.pop(label)
            if self.strings.setdefault(string_id, text) != text:
                raise SourceError(f"'{text}' and '{self.strings[string_id]}' name the same thing")
            node.set(attribute, str(string_id))

    def _declare_function(self, function):
        symbols = self.symbols
        number = symbols.function(function.get("fid"))
        if "name" in function.attrib:
            symbols.function_names[number] = function.attrib.pop("name")
            symbols.numbers[f"fid.{symbols.function_names[number]}"] = number
        self._label(function, "label", "rscid", FUNCTION_STRINGS + number)
        namespaces = symbols.element_namespaces(number)
        elements = function.findall("Element")
        if len(elements) > ELEMENTS_PER_FUNCTION:
            raise SourceError(f"{namespaces[0]} has more than {ELEMENTS_PER_FUNCTION} elements")
        for place, element in enumerate(elements):
            name = element.attrib.pop("name", element.get("eid").split(".")[-1])
            string_id = ELEMENT_STRINGS + 2 * (number * ELEMENTS_PER_FUNCTION + place)
            symbols.numbers[f"{namespaces[0]}.{name}"] = symbols.evaluate(element.get("eid"), *namespaces)
            symbols.numbers[f"{namespaces[0]}.{name}.label"] = string_id
            self._label(element, "label", "rscid", string_id)
            self._label(element, "sub_label", "sub_rscid", string_id + 1)
            self._label(element, "data_label", "data_rscid", string_id + 1)

    def _inherit_element_names(self, function):
        if "element_sharefid" not in function.attrib:
            return
        own, source = (self.symbols.function_names[self.symbols.function(function.get(attribute))] + "."
                       for attribute in ("fid", "element_sharefid"))
        for name, value in list(self.symbols.numbers.items()):
            if name.startswith(source):
                self.symbols.numbers.setdefault(own + name[len(source):], value)

    def document(self, variant):
        """The variant's model, with every function in the priority order: the listed ones, then the rest."""
        root = select_variant(self.root, variant)
        present = [self.symbols.function(function.get("fid")) for function in root.find("FunctionInfo")]
        for number in present:
            if present.count(number) > 1:
                raise SourceError(f"function {self.symbols.function_names.get(number, number)} is defined twice")
        order = root.find("PriorityInfo")
        listed = [self.symbols.function(entry.get("fid")) for entry in order]
        numbers = [n for n in listed if n in present] + sorted(set(present) - set(listed))
        order[:] = [ET.Element("Function", fid=str(number)) for number in numbers]
        return root

    def label_style(self, style):
        """Gives each text of the style template a string id, and each help topic its item's or dialog's id."""
        ids = {}
        for node in style.iter():
            for label, attribute in STYLE_TEXTS.items():
                if label in node.attrib:
                    self._label(node, label, attribute, ids.setdefault(node.get(label), STYLE_STRINGS + len(ids)))
            if node.tag in ("Control", "Dialog"):
                node.attrib.setdefault("helpid", node.get("ctrlid") or node.get("did"))

    def string_table(self):
        rows = (f'    {string_id} "{text.replace(chr(34), chr(34) * 2)}"\n'
                for string_id, text in sorted(self.strings.items()))
        return "// Generated from the labels of the model sources.\nSTRINGTABLE\nBEGIN\n" + "".join(rows) + "END\n"


def select_variant(source, variant, like=None):
    """A copy without the nodes whose `only` names other variants, and with the `variant.attribute` values. With
    `like`, that variant's nodes and values count as this one's too, unless this one has its own."""
    owners = [variant] + ([like] if like else [])
    root = copy.deepcopy(source)
    for node in list(root.iter()):
        node[:] = [child for child in node if set(owners) & set(child.attrib.pop("only", variant).split())]
        values = {key: node.attrib.pop(key) for key in [key for key in node.keys() if "." in key]}
        for owner in reversed(owners):
            for key, value in values.items():
                if key.split(".")[0] == owner:
                    node.set(key.split(".", 1)[1], value)
    return root


class Inventory:
    """The functions of one variant's model and the elements of each, to check what the sources name."""

    def __init__(self, document, symbols, variant):
        self.symbols = symbols
        self.variant = variant
        self.errors = []
        self.elements = {}
        functions = document.find("FunctionInfo")
        for function in functions:
            number = symbols.function(function.get("fid"))
            namespaces = symbols.element_namespaces(number)
            self.elements[number] = {symbols.evaluate(element.get("eid"), *namespaces)
                                     for element in function.findall("Element")}
        self.ui_functions = {symbols.function(entry.get("iid")) for entry in document.iter("DrvSubFunction")}
        for function in functions:
            if "element_sharefid" in function.attrib:
                shared = self.elements.get(symbols.function(function.get("element_sharefid")), set())
                self.elements[symbols.function(function.get("fid"))] |= shared

    def has_function(self, fid):
        number = self.symbols.function(fid)
        return number in (self.ui_functions if number >= UI_ONLY_FUNCTIONS else self.elements)

    def check(self, node, what, fid, eid=None):
        """Notes, with the node's place, a function or element that the node names and that is not this variant's."""
        try:
            number = self.symbols.function(fid)
            if number >= UI_ONLY_FUNCTIONS:
                return
            if number not in self.elements:
                raise SourceError(f"{what} names the function {fid}, which the {self.variant} does not have")
            if eid is not None and self.symbols.evaluate(eid, *self.symbols.element_namespaces(number)) \
                    not in self.elements[number]:
                raise SourceError(f"{what} names the element {eid} of {fid}, which the {self.variant} does not have")
        except SourceError as error:
            hint = f'leave it out of the {self.variant} with only="..." on it or on what holds it'
            message = f"{place(node)}: {error}; {hint}"
            # A rule of several elements names each of them once for every combination that it stands for.
            if message not in self.errors:
                self.errors.append(message)

    def raise_errors(self):
        """Every error found in the variant so far, at once."""
        if self.errors:
            raise SourceError("\nerror: ".join(self.errors))

    def check_model(self, document):
        """Every rule, every recommendation (a preset's too) and every attribute that names a function or an element
        must name what the variant has."""
        for function in document.find("FunctionInfo"):
            for node in function.iter():
                self.check_references(node, function.get("fid"))
        for rule in document.find("ProhibitInfo"):
            for entry in rule:
                inverted = entry.get("inversion") == "true"  # "any element but" may name what is not there
                self.check(entry, "a rule", entry.get("fid"), None if inverted else entry.get("eid"))
        for function in document.find("FunctionInfo"):
            for recommend in function.iter("Recommend"):
                for entry in recommend.iter("Element"):
                    what = "a condition" if entry not in list(recommend) else "a recommendation"
                    self.check(entry, f"{what} of {function.get('fid')}", entry.get("fid"), entry.get("eid"))

    def check_references(self, node, function):
        """The attributes of a node of `function` that name another function, or an element of one."""
        for name in sorted(FUNCTION_ATTRIBUTES - {"fid"}):
            if node.get(name):
                self.check(node, f"its {name}", node.get(name))
        for name in sorted(ELEMENT_ATTRIBUTES - {"eid"}):
            if node.get(name):
                self.check(node, f"its {name}", function, node.get(name))
        for name, owner in ELEMENT_OF_FUNCTION_ATTRIBUTES.items():
            if node.get(name):
                self.check(node, f"its {name}", owner, node.get(name))

    def shape_style(self, style):
        """Hides each control whose function the model lacks, and checks the conditions of those that show."""
        for control in style.iter("Control"):
            if control.get("fid") and not self.has_function(control.get("fid")):
                control.set("flag", "|".join(filter(None, [control.get("flag"), "HideWhenUnusable"])))
                continue
            if control.get("show") == "false":
                continue
            for condition in CONDITION_LISTS:
                for entry in control.findall(f"{condition}/Element"):
                    fid = entry.get("fid") or control.get("fid")
                    if fid:
                        self.check(entry, f"the condition <{condition}> of {control.get('ctrlid')}", fid,
                                   None if entry.get("inversion") == "true" else entry.get("eid"))


def variant_rules(style):
    """Whose pages each variant takes where the samples differ, from <VariantInfo>, which leaves the template: the
    name of each variant, with the one that it is like (or None) and the place where it is listed."""
    section = style.find("VariantInfo")
    if section is None:
        return {}, "the style sources"
    style.remove(section)
    return {node.get("name"): (node.get("like"), place(node)) for node in section}, place(section)


def check_pairs(style, variant, like, where):
    """Where controls of one job carry the `show` forms of several variants, each hiding the others' control, a
    variant must have one of those forms, its own or that of the variant it is like; else it would show them all."""
    owners = {variant, like} - {None}
    errors = []
    for parent in style.iter():
        named = {key.split(".")[0] for child in parent for key in child.keys() if key.endswith(".show")}
        if len(named) > 1 and not owners & named:
            errors.append(f"{where}: the {variant} takes none of the forms of {', '.join(sorted(named))} on the "
                          f"controls of {place(parent)}, so it would show every one of them; say whose pages it takes "
                          f'with like="..." or give it {variant}.show forms of its own')
    return errors


class Stamp:
    """The "ctmver" of the files of one variant. It grows with every change of what they hold, so that an installed
    printer takes the changed model in place of its cache: one more change than the files made last, or the first
    change when there are none. The model and its style template carry the same stamp, since a merge takes the
    greater of the two. The count stands in the digits from ten million up, the only ones that the install-time
    customisation keeps when it stamps a merge: so a changed package outranks a merged copy of an older one. The
    digits below stay 0. A stamp is a signed 32-bit number, which leaves room for 214 changes."""

    UNIT = 10**7
    GREATEST = (2**31 - 1) // UNIT

    @classmethod
    def write(cls, files):
        """Writes each (path, text), the text with the placeholder where the stamp goes."""
        previous = {}
        for path, text in files:
            old = path.read_text(encoding="utf-8") if path.exists() else ""
            match = re.search(r'ctmver="(\d+)"', old)
            unchanged = match and old.replace(match.group(0), f'ctmver="{STAMP_PLACEHOLDER}"', 1) == text
            previous[path] = (int(match.group(1)) if match else 0, bool(unchanged))
        stamps = {stamp for stamp, _ in previous.values()}
        if all(unchanged for _, unchanged in previous.values()) and len(stamps) == 1:
            return
        count = max(stamp // cls.UNIT for stamp in stamps) + 1
        if count > cls.GREATEST:
            raise SourceError(f"{files[0][0]}: the stamp has counted {cls.GREATEST} changes, as many as it can; "
                              f"delete the files, build again and remove the printer before installing it")
        for path, text in files:
            path.write_text(text.replace(STAMP_PLACEHOLDER, str(count * cls.UNIT), 1), encoding="utf-8")


class Translator:
    """Writes a tree of long names and symbols with short names and numbers."""

    def __init__(self, keywords, symbols):
        self.keywords = keywords
        self.symbols = symbols

    def text(self, root):
        """The file's text, with the placeholder of its stamp."""
        short = self._node(root, None, "")
        short.attrib = {"ctmver": STAMP_PLACEHOLDER, "z": str(FORMAT_VERSION), "xmlns": NAMESPACE}
        # An empty section of the model goes; a style template keeps its four.
        kept = {self.keywords.elements[name] for name in STYLE_SECTIONS}
        short[:] = [section for section in short if len(section) or section.tag in kept]
        ET.indent(short, " ")
        text = '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(short, encoding="unicode") + "\n"
        return text

    def _node(self, node, function, file):
        file = node.attrib.pop("_file", file)
        line = node.attrib.pop("_line", "?")
        try:
            if "fid" in node.attrib:
                function = self.symbols.function(node.get("fid"))
            short = ET.Element(self._keyword(self.keywords.elements, node.tag))
            for name, value in node.items():
                short.set(self._keyword(self.keywords.attributes, name), self._value(node.tag, name, value, function))
            if node.text and node.text.strip():
                is_integer = self.keywords.kinds["ELEMENT", node.tag] == "kInteger"
                namespaces = self.symbols.element_namespaces(function)
                short.text = self._number(node.text, namespaces) if is_integer else node.text
        except SourceError as error:
            raise SourceError(f"{file}:{line}: <{node.tag} {node.attrib}>: {error}") from error
        short.extend([self._node(child, function, file) for child in node])
        return short

    def _value(self, tag, name, value, function):
        kind = self.keywords.kinds["ATTRIBUTE", name]
        if kind == "kBool":
            return self._keyword(self.keywords.booleans, value)
        if kind != "kInteger":
            return value
        if name in FUNCTION_ATTRIBUTES or (name == "iid" and tag == "DrvSubFunction"):
            return self._number(value, ["fid"])
        if name in ELEMENT_ATTRIBUTES:
            return self._number(value, self.symbols.element_namespaces(function))
        by_tag = {"flag": FLAG_NAMESPACES, "value": VALUE_NAMESPACES, "type": TYPE_NAMESPACES}.get(name, {})
        return self._number(value, [by_tag.get(tag, name)])

    def _number(self, text, namespaces):
        value = self.symbols.evaluate(text, *namespaces)
        return str(value - 2**32 if value >= 2**31 else value)  # the readers take signed 32-bit numbers

    @staticmethod
    def _keyword(table, name):
        if name not in table:
            raise SourceError(f"unknown keyword '{name}'")
        return table[name]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--uicore", type=Path, required=True, help="the folder of ids.h and keywords.def")
    parser.add_argument("--defines", type=Path, nargs="*", default=[], help="headers whose #defines are symbols")
    parser.add_argument("--model", type=Path, required=True, help="the folder of the model sources")
    parser.add_argument("--style", type=Path, help="the folder of the style-template sources")
    parser.add_argument("--out", type=Path, required=True, help="the folder for the .cfgx and .ustx files")
    parser.add_argument("--strings", type=Path, help="the resource script that receives the display names")
    parser.add_argument("variants", nargs="+")
    arguments = parser.parse_args()

    symbols = Symbols(arguments.uicore / "ids.h", arguments.defines)
    translator = Translator(Keywords(arguments.uicore / "keywords.def"), symbols)
    model = Model(arguments.model, symbols)
    style = read_sources(arguments.style, "StyleData") if arguments.style else None
    if style is not None:
        for name in STYLE_SECTIONS:
            if style.find(name) is None:
                ET.SubElement(style, name)
        expand_groups(style)
        for dialog in style.iter("Dialog"):
            expand_controls(dialog)
        model.label_style(style)

    rules, rules_place = variant_rules(style) if style is not None else ({}, "")
    arguments.out.mkdir(parents=True, exist_ok=True)
    for variant in arguments.variants:
        document = model.document(variant)
        inventory = Inventory(document, symbols, variant)
        inventory.check_model(document)
        variant_style = None
        if style is not None:
            if variant not in rules:
                raise SourceError(f"{rules_place}: <VariantInfo> does not name the {variant}: add "
                                  f"<Variant name=\"{variant}\" like=\"...\"/> with the sample whose pages it takes")
            like, where = rules[variant]
            if like and like not in rules:
                raise SourceError(f"{where}: the {variant} takes the pages of {like}, which is no variant")
            inventory.errors += check_pairs(style, variant, like, where)
            variant_style = select_variant(style, variant, like)
            inventory.shape_style(variant_style)
        inventory.raise_errors()
        files = [(arguments.out / f"{variant}.cfgx", translator.text(document))]
        if variant_style is not None:
            files.append((arguments.out / f"{variant}.ustx", translator.text(variant_style)))
        Stamp.write(files)
    table = model.string_table()
    # Left alone when unchanged, so that the language resources are not rebuilt for every edit of the model.
    if arguments.strings and not (arguments.strings.exists() and arguments.strings.read_text(encoding="utf-8") == table):
        arguments.strings.write_text(table, encoding="utf-8")


if __name__ == "__main__":
    try:
        main()
    except SourceError as source_error:
        sys.exit(f"error: {source_error}")
