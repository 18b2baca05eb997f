#!/usr/bin/env python3
"""Checks what the model compiler makes of a small model of two variants: model_compiler.py TOP_OF_THE_CHECKOUT"""
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOP = Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parents[1]

MODEL = """<?xml version="1.0" encoding="UTF-8"?>
<ConfigData>
  <FunctionInfo>
    <Function fid="MediaType">
      <Element name="Plain" eid="1" default="true"/>
      <Element name="Glossy" eid="258" only="big"/>
    </Function>
    <Toggle fid="Collate"/>
    <Toggle fid="Borderless" only="big"/>
{functions}
  </FunctionInfo>
  <PriorityInfo><Function fid="MediaType"/></PriorityInfo>
  <ProhibitInfo>
{rules}
  </ProhibitInfo>
</ConfigData>
"""

STYLE = """<?xml version="1.0" encoding="UTF-8"?>
<StyleData>
  <VariantInfo>
{variants}
  </VariantInfo>
  <DialogInfo>
    <Dialog did="1">
      <Control type="Combo" ctrlid="10" fid="MediaType" big.show="false"/>
      <Control type="CheckBox" ctrlid="11" fid="Borderless"><On><Element eid="On"/></On></Control>
      <Control type="CheckBox" ctrlid="12" fid="Collate" {collate}><Disable><Element fid="MediaType" eid="Glossy"/></Disable></Control>
      <Control type="Static" ctrlid="13" big.show="false"/>
      <Control type="Static" ctrlid="14" small.show="false"/>
    </Dialog>
  </DialogInfo>
</StyleData>
"""


class ModelCompiler(unittest.TestCase):
    def compile(self, rules="", variants='<Variant name="big"/><Variant name="small" like="big"/>',
                collate='small.show="false"', functions="", names=("big", "small")):
        folder = Path(self.folder.name)
        (folder / "model").mkdir(exist_ok=True)
        (folder / "ui").mkdir(exist_ok=True)
        (folder / "model" / "model.xml").write_text(MODEL.format(rules=rules, functions=functions), encoding="utf-8")
        (folder / "ui" / "style.xml").write_text(STYLE.format(variants=variants, collate=collate), encoding="utf-8")
        framework = TOP / "src/uiproc/framework"
        command = [sys.executable, str(TOP / "sample/tools/compile_model.py"), *names,
                   "--uicore", str(TOP / "src/uicore"), "--model", str(folder / "model"), "--style", str(folder / "ui"),
                   "--out", str(folder / "out"), "--defines", str(TOP / "include/kxui/resource_ids.h"),
                   str(framework / "factory/type_codes.h"), str(framework / "style/style_info.h")]
        return subprocess.run(command, capture_output=True, text=True)

    def output(self, name):
        return (Path(self.folder.name) / "out" / name).read_text(encoding="utf-8")

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def test_names_what_a_variant_lacks_with_its_file_and_line(self):
        cases = [
            ("a rule", '<Prohibit><Element fid="MediaType" eid="Glossy"/><Element fid="Collate" eid="On"/></Prohibit>',
             "model/model.xml:14:"),
            ("a rule's function", '<Prohibit><Element fid="Borderless" eid="On"/></Prohibit>', "model/model.xml:14:"),
        ]
        for what, rules, place in cases:
            with self.subTest(what):
                result = self.compile(rules)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(place, result.stderr)
                self.assertIn("small does not have", result.stderr)
        result = self.compile('<Prohibit><Element fid="MediaType" eid="Glossy"/><Element fid="Collate" eid="Off On"/>'
                              '</Prohibit>')
        self.assertEqual(result.stderr.count("the element Glossy"), 1, "once, though each pair of the rule names it")
        self.assertEqual(self.compile('<Prohibit only="big"><Element fid="Borderless" eid="On"/></Prohibit>'
                                      '<Prohibit><Element fid="MediaType" except="Glossy"/></Prohibit>').returncode, 0,
                         "a rule of its own, and any element but one that it lacks")

    def test_a_variant_hides_the_controls_of_what_it_lacks_and_takes_the_pages_that_it_names(self):
        control = lambda variant, ctrlid: re.search(f'<CL [^>]*CL="{ctrlid}"[^>]*>', self.output(variant)).group(0)
        result = self.compile()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('S="f"', control("small.ustx", 10), "the big one's form")
        self.assertIn('F="1"', control("small.ustx", 11), "hidden when the model leaves no choice")
        self.assertNotIn('F="', control("big.ustx", 11))
        self.assertIn('S="f"', control("small.ustx", 13), "the big one's control of the pair hidden")
        self.assertIn('S="f"', control("small.ustx", 14), "and its own too")
        self.compile(variants='<Variant name="big"/><Variant name="small"/>')
        self.assertNotIn('S="', control("small.ustx", 10), "without the big one's form")
        self.assertNotIn('S="', control("small.ustx", 13), "one control of the pair, its own form hides the other")

    def test_a_variant_that_has_no_form_of_a_pair_says_whose_pages_it_takes(self):
        listed = '<Variant name="big"/><Variant name="small"/>'
        result = self.compile(variants=listed + '<Variant name="third"/>', names=("big", "small", "third"))
        self.assertNotEqual(result.returncode, 0, "it would show both controls of the pair")
        self.assertIn("ui/style.xml:4: the third", result.stderr)
        self.assertIn("ui/style.xml:7", result.stderr, "the dialog of the pair")
        result = self.compile(variants=listed + '<Variant name="third" like="small"/>', names=("big", "small", "third"))
        self.assertEqual(result.returncode, 0, result.stderr)
        third = self.output("third.ustx")
        self.assertIn('S="f"', re.search('<CL [^>]*CL="14"[^>]*>', third).group(0))
        self.assertNotIn('S="', re.search('<CL [^>]*CL="13"[^>]*>', third).group(0))

    def test_an_attribute_that_names_a_function_or_an_element_must_name_what_the_variant_has(self):
        bins = '<Function fid="InputBin"><Element name="Cassette" eid="257" default="true"/>' \
               '<Element name="Rear" eid="259" only="big"/></Function>'
        cases = [
            ("a function", '<Toggle fid="PagesPerSheet" forcelock_fid="Borderless"/>', ["model/model.xml:10:"]),
            ("an element of another function",
             bins + '\n<Function fid="OutputColor"><Element eid="1" default="true" recommend_inputbin="InputBin.Rear"/>'
                    '</Function>', ["model/model.xml:11:"]),
            ("a shared function", '<Function fid="OutputPaper" element_sharefid="Borderless"/>', ["model/model.xml:10:"]),
            ("every error at once", '<Toggle fid="PagesPerSheet" forcelock_fid="Borderless"/>\n'
                                    '<Function fid="InputBin" optctrl_fid="Borderless"><Element eid="257"/></Function>',
             ["model/model.xml:10:", "model/model.xml:11:", "model/model.xml:15:"]),
        ]
        for what, functions, places in cases:
            with self.subTest(what):
                rules = '<Prohibit><Element fid="Borderless" eid="On"/></Prohibit>' if len(places) > 1 else ""
                result = self.compile(rules, functions=functions)
                self.assertNotEqual(result.returncode, 0)
                for where in places:
                    self.assertIn(where, result.stderr)
                self.assertIn("small does not have", result.stderr)
        self.assertEqual(self.compile(functions='<Toggle fid="PagesPerSheet" forcelock_fid="Collate"/>').returncode, 0)

    def test_a_condition_of_a_shown_control_must_name_what_the_variant_has(self):
        result = self.compile(collate="")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("ui/style.xml:10:", result.stderr)
        self.assertIn("Glossy", result.stderr)

    def test_every_variant_says_whose_pages_it_takes(self):
        result = self.compile(variants='<Variant name="big"/>')
        self.assertNotEqual(result.returncode, 0)
        self.assertIn('<Variant name="small"', result.stderr)

    def test_the_stamp_grows_with_each_change_and_only_then(self):
        stamp = lambda: int(re.search(r'ctmver="(\d+)"', self.output("big.cfgx")).group(1))
        self.compile()
        first = stamp()
        self.assertEqual(first, 10000000, "the first change, whenever and wherever it is built")
        self.compile()
        self.assertEqual(stamp(), first)
        self.compile('<Prohibit><Element fid="Collate" eid="On"/></Prohibit>')
        # A merge of the install-time customisation keeps only the digits from ten million up: they must grow.
        self.assertGreater(stamp() // 10000000, first // 10000000)
        self.assertEqual(stamp() % 10000000, 0, "the digits below stay free for the customisation")
        self.assertIn(f'ctmver="{stamp()}"', self.output("big.ustx"), "a merge takes the greater of the two files")


if __name__ == "__main__":
    unittest.main()
