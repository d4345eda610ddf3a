#!/usr/bin/env python3
"""Checks the #include lines of the tree against its layering.

  - platform/ (the stand-ins: host, Windows, layout engine, companion) includes nothing
    above it: nothing from plugin_base/, QXDM/, hub/, eve/ or a product;
  - no product includes another product (vestora/geometry counts as Vestora's);
  - vestora/geometry includes no platform header: nothing from platform/ (the Windows and
    host headers), nor from the layers that sit on it (plugin_base/, QXDM/, hub/, eve/).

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
# The layers above the platform, besides the products.
ABOVE_PLATFORM = ("plugin_base", "QXDM", "hub", "eve")
# Library folders whose own folder is an include root (besides their include/ folders),
# most specific first.
LIBRARIES = ("platform/win", "platform/host", "platform/eve", "platform/companion",
             "vestora/geometry/pathops", "vestora/geometry") + ABOVE_PLATFORM + PRODUCTS
GEOMETRY = "vestora/geometry/"
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".c", ".cc", ".cpp", ".cxx", ".inc", ".ipp")

# Known violations that another change is removing, each with a comment. Entry:
# (including folder, included folder, why). Remove an entry as soon as the tree no
# longer needs it; the check says so.
ALLOWED = []

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer(path):
    """The layer of a path relative to the root: 'platform', an upper layer, 'product:<p>'
    or None for what the layering does not cover (tests, benchmarks, tools)."""
    top = path.split("/", 1)[0]
    if top == "platform":
        return "platform"
    if top in ABOVE_PLATFORM:
        return top
    if top in PRODUCTS:
        return "product:" + top
    return None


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
                if f_layer == "platform" and t_layer is not None and t_layer != "platform":
                    problem = "platform/ includes %s, which sits above it" % target
                elif (f_layer.startswith("product:") and t_layer is not None
                      and t_layer.startswith("product:") and t_layer != f_layer):
                    problem = "product %s includes product %s (%s)" % (
                        f_layer[8:], t_layer[8:], target)
                elif in_geometry and t_layer is not None and not t_layer.startswith("product:"):
                    problem = "the geometry includes the platform-bound header %s" % target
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
