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
    </Dialog>
  </DialogInfo>
</StyleData>
"""


class ModelCompiler(unittest.TestCase):
    def compile(self, rules="", variants='<Variant name="big"/><Variant name="small" like="big"/>',
                collate='small.show="false"'):
        folder = Path(self.folder.name)
        (folder / "model").mkdir(exist_ok=True)
        (folder / "ui").mkdir(exist_ok=True)
        (folder / "model" / "model.xml").write_text(MODEL.format(rules=rules), encoding="utf-8")
        (folder / "ui" / "style.xml").write_text(STYLE.format(variants=variants, collate=collate), encoding="utf-8")
        framework = TOP / "src/uiproc/framework"
        command = [sys.executable, str(TOP / "sample/tools/compile_model.py"), "big", "small",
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
             "model/model.xml:13:"),
            ("a rule's function", '<Prohibit><Element fid="Borderless" eid="On"/></Prohibit>', "model/model.xml:13:"),
        ]
        for what, rules, place in cases:
            with self.subTest(what):
                result = self.compile(rules)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(place, result.stderr)
                self.assertIn("small does not have", result.stderr)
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
        self.compile(variants='<Variant name="big"/><Variant name="small"/>')
        self.assertNotIn('S="', control("small.ustx", 10), "without the big one's form")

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
        self.assertEqual((first // 10000) % 1000, 0, "the digits of the install-time customisation stay free")
        self.compile()
        self.assertEqual(stamp(), first)
        self.compile('<Prohibit><Element fid="Collate" eid="On"/></Prohibit>')
        self.assertGreater(stamp(), first)
        self.assertEqual((stamp() // 10000) % 1000, 0)


if __name__ == "__main__":
    unittest.main()
