#!/usr/bin/env python3
"""Checks the #include lines of the tree against its layering.

The tree stands in four tiers, each of which includes only its own and the ones below:

  1. the platform: platform/ (the stand-ins: host, Windows, layout engine, companion);
  2. the framework: plugin_base/, QXDM/ and eve/ (the layout binding);
  3. the shared product tier: products/shared/, the code more than one product needs;
  4. the modules: the core module hub/ and the products (vestora/, tracewise/, ...).

Besides:
  - no product includes another product, nor the core module, nor the other way round;
  - the shared geometry (products/shared/geometry) includes no platform header: nothing
    but itself, neither platform/ (the Windows and host headers) nor the tiers that sit
    on it;
  - inside a product, from the bottom: its helpers (helpers/, geometry/), its shell
    (shell/), its parts (every other folder), its composition root (the files at the
    product's top, Module.cpp); a file includes nothing of a later one.

Each include is resolved as the compiler would find it in this tree: a "..." include
first beside the including file, then against the include folders of the including
folder's own library, then against every include folder of the tree (each `include/`
folder and each library folder). Includes that resolve to nothing in the tree (the
standard library, Debian packages, generated sources) are left alone, except the Windows
headers by name, which the geometry must not name in any spelling.

Usage: check_layering.py [--root DIR]. Prints every violation as file:line and exits 1.
"""

import argparse
import os
import re
import sys

PRODUCTS = ("vestora", "tracewise", "mottlex", "pathmend", "scatterly", "tintwell",
            "seekswap", "guidlet", "dotsmith", "tweakdock", "huefinder")
FRAMEWORK = ("plugin_base", "QXDM", "eve")
SHARED = "products/shared"
CORE_MODULE = "hub"
# The layers above the platform, besides the products.
ABOVE_PLATFORM = FRAMEWORK + (SHARED, CORE_MODULE)
# Library folders whose own folder is an include root (besides their include/ folders),
# most specific first.
LIBRARIES = ("platform/win", "platform/host", "platform/eve", "platform/companion",
             "products/shared/geometry/pathops", "products/shared/geometry"
             ) + ABOVE_PLATFORM + PRODUCTS
# The tier of each layer: a file includes nothing of a higher tier.
TIER_NAMES = ("the platform", "the framework", "the shared product tier", "the modules")
GEOMETRY = "products/shared/geometry/"
# The order inside a product (see the module's docstring).
PRODUCT_HELPERS = ("helpers", "geometry")
PRODUCT_SHELL = "shell"
PRODUCT_RANK_NAMES = ("its helpers", "its shell", "its parts", "its composition root")
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inc", ".ipp")

# Known violations that another change is removing, each with a comment. Entry:
# (including folder, included folder, why). Remove an entry as soon as the tree no
# longer needs it; the check says so.
ALLOWED = []

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer(path):
    """The layer of a path relative to the root: 'platform', a framework layer, the shared
    tier, the core module, 'product:<p>' or None for what the layering does not cover
    (tests, benchmarks, tools)."""
    top = path.split("/", 1)[0]
    if top == "platform":
        return "platform"
    if path.startswith(SHARED + "/"):
        return SHARED
    if top in FRAMEWORK or top == CORE_MODULE:
        return top
    if top in PRODUCTS:
        return "product:" + top
    return None


def tier(layer_name):
    """The tier of a layer, from 0 (the platform) to 3 (the modules)."""
    if layer_name == "platform":
        return 0
    if layer_name in FRAMEWORK:
        return 1
    if layer_name == SHARED:
        return 2
    return 3


def is_module(layer_name):
    return layer_name == CORE_MODULE or layer_name.startswith("product:")


def module_name(layer_name):
    return layer_name[8:] if layer_name.startswith("product:") else layer_name


def product_rank(path):
    """The place of a product's file in the product's own order, from 0 (its helpers) to
    3 (its composition root)."""
    parts = path.split("/")
    if len(parts) == 2:
        return 3
    if parts[1] in PRODUCT_HELPERS:
        return 0
    if parts[1] == PRODUCT_SHELL:
        return 1
    return 2


def library_of(path):
    for lib in LIBRARIES:
        if path.startswith(lib + "/"):
            return lib
    return None


def walk(root):
    """Every C/C++ file under root (relative, '/'-separated), build folders left out."""
    files = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = sorted(d for d in dirnames
                             if not d.startswith(".")
                             and not (rel_dir == "." and d.startswith("build"))
                             and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                rel = os.path.normpath(os.path.join(rel_dir, name)).replace(os.sep, "/")
                files.append(rel)
    return files


class Resolver:
    def __init__(self, root, files):
        self.root = root
        self.files = set(files)
        include_dirs = sorted({f[:f.index("/include/") + len("/include")]
                               for f in files if "/include/" in f})
        self.library_roots = {}
        for lib in LIBRARIES:
            roots = [d for d in include_dirs if d == lib + "/include"]
            if os.path.isdir(os.path.join(root, lib)):
                roots.append(lib)
            self.library_roots[lib] = roots
        self.global_roots = include_dirs + [lib for lib in LIBRARIES
                                            if os.path.isdir(os.path.join(root, lib))]
        # Headers of the Windows stand-in by lower-case name (Windows spells them freely).
        self.windows_names = {os.path.basename(f).lower() for f in files
                              if f.startswith("platform/win/include/")
                              and f.count("/") == 3}

    def resolve(self, including, quote, name):
        candidates = []
        if quote == '"':
            candidates.append(os.path.dirname(including))
        lib = library_of(including)
        if lib:
            candidates += self.library_roots[lib]
        candidates += self.global_roots
        for base in candidates:
            path = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
            if path in self.files:
                return path
        return None


def allowed(including, target):
    return any(including.startswith(src) and target.startswith(dst)
               for src, dst, _ in ALLOWED)


def check(root):
    files = walk(root)
    resolver = Resolver(root, files)
    violations = []
    used_allowances = set()
    for f in files:
        f_layer = layer(f)
        in_geometry = f.startswith(GEOMETRY)
        if f_layer is None:
            continue
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as stream:
            lines = stream.readlines()
        for number, text in enumerate(lines, 1):
            m = INCLUDE_RE.match(text)
            if not m:
                continue
            quote, name = m.group(1), m.group(2).strip()
            target = resolver.resolve(f, quote, name)
            problem = None
            if target is None:
                if in_geometry and os.path.basename(name).lower() in resolver.windows_names:
                    problem = "the geometry includes the Windows header %s" % name
            else:
                t_layer = layer(target)
                if t_layer is not None and tier(t_layer) > tier(f_layer):
                    problem = "%s (%s) includes %s of %s, which sits above it" % (
                        f, TIER_NAMES[tier(f_layer)], target, TIER_NAMES[tier(t_layer)])
                elif (t_layer is not None and is_module(f_layer) and is_module(t_layer)
                      and t_layer != f_layer):
                    problem = "module %s includes module %s (%s)" % (
                        module_name(f_layer), module_name(t_layer), target)
                elif in_geometry and not target.startswith(GEOMETRY):
                    problem = "the geometry includes the platform-bound header %s" % target
                elif (t_layer == f_layer and f_layer.startswith("product:")
                      and product_rank(target) > product_rank(f)):
                    problem = "%s (%s) includes %s of %s, which sits above it" % (
                        f, PRODUCT_RANK_NAMES[product_rank(f)], target,
                        PRODUCT_RANK_NAMES[product_rank(target)])
            if problem is None:
                continue
            if target is not None and allowed(f, target):
                used_allowances.update((src, dst) for src, dst, _ in ALLOWED
                                       if f.startswith(src) and target.startswith(dst))
                continue
            violations.append("%s:%d: %s" % (f, number, problem))
    return violations, used_allowances


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    violations, used = check(root)
    for src, dst, why in ALLOWED:
        if (src, dst) in used:
            print("note: allowed for now: %s -> %s (%s)" % (src, dst, why))
        else:
            print("note: allowance %s -> %s is no longer needed; remove it" % (src, dst))
    for v in violations:
        print(v)
    if violations:
        print("%d layering violation(s)" % len(violations))
        return 1
    print("layering: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
