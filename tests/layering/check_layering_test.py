#!/usr/bin/env python3
"""The layering check over a small made-up tree: it names each violation by file:line
and fails, and passes includes that respect the layers."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check_layering.py")

TREE = {
    "platform/win/include/windows.h": "",
    "platform/host/include/host/HostTypes.h": '#include "windows.h"\n',
    "platform/host/src/Host.cpp": '#include "host/HostTypes.h"\n#include <vector>\n'
                                  '#include "plugin_base/Plugin.h"\n',
    "plugin_base/include/plugin_base/Plugin.h": '#include "host/HostTypes.h"\n',
    "hub/envoy/Frame.h": "",
    "hub/envoy/Frame.cpp": '#include "Frame.h"\n#include "plugin_base/Plugin.h"\n',
    "hub/qxhub/Core.cpp": '#include "envoy/Frame.h"\n#include "vestora/Helpers.h"\n'
                          '#include "geometry/Types.h"\n',
    "products/shared/include/products/shared/Chrome.h": '#include "plugin_base/Plugin.h"\n',
    "products/shared/src/Chrome.cpp": '#include "products/shared/Chrome.h"\n'
                                      '#include "vestora/Helpers.h"\n'
                                      '#include "geometry/Types.h"\n',
    "plugin_base/src/Plugin.cpp": '#include "plugin_base/Plugin.h"\n'
                                  '#include "products/shared/Chrome.h"\n',
    "products/shared/geometry/include/geometry/Types.h": "#include <cmath>\n",
    "products/shared/geometry/src/WinInternal.h": '#include "geometry/Types.h"\n',
    "products/shared/geometry/src/Boolean.cpp": '#include "WinInternal.h"\n'
                                                '#include <Windows.h>\n'
                                                '// #include "host/HostTypes.h"\n'
                                                '  #  include "host/HostTypes.h"\n'
                                                '#include "products/shared/Chrome.h"\n',
    "vestora/src/Panel.cpp": '#include "geometry/Types.h"\n#include "plugin_base/Plugin.h"\n'
                             '#include "products/shared/Chrome.h"\n',
    "vestora/helpers/include/vestora/Helpers.h": "",
    "vestora/shell/include/vestora/Shell.h": '#include "vestora/Helpers.h"\n',
    "vestora/offset/include/vestora/offset/Tool.h": '#include "vestora/Shell.h"\n'
                                                    '#include "vestora/Helpers.h"\n',
    "vestora/Module.cpp": '#include "vestora/offset/Tool.h"\n#include "vestora/Shell.h"\n',
    "vestora/helpers/src/Reach.cpp": '#include "vestora/Helpers.h"\n#include "vestora/Shell.h"\n',
    "vestora/shell/src/Shell.cpp": '#include "vestora/Shell.h"\n#include "vestora/offset/Tool.h"\n',
    "pathmend/src/Mend.cpp": '#include "plugin_base/Plugin.h"\n\n#include "vestora/Helpers.h"\n'
                             '#include "geometry/Types.h"\n',
    "tests/pathmend/MendTest.cpp": '#include "geometry/Types.h"\n#include "hub/envoy/Frame.h"\n',
    "build/dev/platform/win/gen.cpp": '#include "plugin_base/Plugin.h"\n',
}


def write_tree(root, tree):
    for path, text in tree.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


class CheckLayeringTest(unittest.TestCase):
    def run_check(self, tree):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, tree)
            done = subprocess.run([sys.executable, SCRIPT, "--root", root],
                                  capture_output=True, text=True, check=False)
            return done.returncode, done.stdout.splitlines()

    def test_reports_each_violation_by_file_and_line(self):
        code, lines = self.run_check(TREE)
        self.assertEqual(code, 1)
        located = sorted(line.split(": ", 1)[0] for line in lines if ": " in line
                         and not line.startswith("note"))
        self.assertEqual(located, [
            "hub/qxhub/Core.cpp:2",                # the core module reaching into a product
            "pathmend/src/Mend.cpp:3",             # another product's folder
            "platform/host/src/Host.cpp:3",        # the platform reaching up
            "plugin_base/src/Plugin.cpp:2",        # the framework reaching the shared tier
            "products/shared/geometry/src/Boolean.cpp:2",  # a Windows header in any spelling
            "products/shared/geometry/src/Boolean.cpp:4",  # a host header
            "products/shared/geometry/src/Boolean.cpp:5",  # the rest of its own tier
            "products/shared/src/Chrome.cpp:2",    # the shared tier reaching a product
            "vestora/helpers/src/Reach.cpp:2",     # a product's helpers reaching its shell
            "vestora/shell/src/Shell.cpp:2",       # a product's shell reaching a part
        ])

    def test_passes_a_tree_that_keeps_the_layers(self):
        tree = {path: text for path, text in TREE.items()
                if path not in ("pathmend/src/Mend.cpp", "platform/host/src/Host.cpp",
                                "products/shared/geometry/src/Boolean.cpp", "hub/qxhub/Core.cpp",
                                "products/shared/src/Chrome.cpp", "plugin_base/src/Plugin.cpp",
                                "vestora/helpers/src/Reach.cpp", "vestora/shell/src/Shell.cpp")}
        code, lines = self.run_check(tree)
        self.assertEqual(code, 0, lines)
        self.assertIn("layering: ok", lines)

    def test_an_allowance_passes_exactly_the_includes_it_names(self):
        spec = importlib.util.spec_from_file_location("check_layering", SCRIPT)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.ALLOWED = [("platform/host/", "plugin_base/", "being removed")]
        tree = dict(TREE)
        tree["platform/win/src/core.cpp"] = '#include "plugin_base/Plugin.h"\n'
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, tree)
            violations, used = module.check(root)
        located = [v.split(": ", 1)[0] for v in violations]
        self.assertNotIn("platform/host/src/Host.cpp:3", located)
        self.assertIn("platform/win/src/core.cpp:1", located)
        self.assertEqual(used, {("platform/host/", "plugin_base/")})


if __name__ == "__main__":
    unittest.main()
