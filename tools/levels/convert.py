#!/usr/bin/env python3
"""Shows the level tree the content tool makes of a .tmj, or compares the trees of two.

usage: convert.py LEVEL.tmj              print the converted tree (JSON)
       convert.py A.tmj B.tmj            compare: exit 0 when they build the same level

Two levels compare equal when their objects come in the same order with the same templates,
positions, fields and links (numbers within 1e-4). Instance names made from Tiled ids (coin-13)
may differ: the comparison renames B's objects to A's, lists the renames and checks the links
with the new names.
"""

import argparse
import json
import os
import sys

import levelkit
from levelkit import LevelToolError


def rename(node, names):
    """The tree with instance names and {"ref": name} links renamed."""
    if isinstance(node, dict):
        out = {}
        for k, v in node.items():
            if k == "ref" and isinstance(v, str):
                head, sep, rest = v.partition("/")
                out[k] = names.get(head, head) + sep + rest
            else:
                out[k] = rename(v, names)
        return out
    if isinstance(node, list):
        return [rename(v, names) for v in node]
    return node


def compare(a, b, tolerance=1e-4):
    """(renames [(b name, a name)], differences [(path, a, b)]) of two converted level trees."""
    ca, cb = a.get("children", []), b.get("children", [])
    names = {}
    for x, y in zip(ca, cb):
        if x.get("name") != y.get("name"):
            names[y.get("name")] = x.get("name")
    b2 = rename(b, names)
    b2["name"] = a.get("name")  # "level-<file name>"
    for child in b2.get("children", []):
        child["name"] = names.get(child.get("name"), child.get("name"))
    return sorted(names.items()), levelkit.tree_differences(a, b2, tolerance)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("levels", nargs="+", metavar="LEVEL.tmj")
    ap.add_argument("--content-tool", help="default build/tools/rollhome-content")
    a = ap.parse_args(argv)
    if len(a.levels) > 2:
        ap.error("give one level to print or two to compare")
    try:
        trees = []
        for path in a.levels:  # one at a time: two files of one name would replace each other
            t = levelkit.converted_levels([path], a.content_tool)
            trees.append(t[os.path.splitext(os.path.basename(path))[0]])
    except LevelToolError as e:
        print("convert: %s" % e, file=sys.stderr)
        return 1
    if len(trees) == 1:
        print(json.dumps(trees[0], indent=1))
        return 0
    renames, diffs = compare(trees[0], trees[1])
    for old, new in renames:
        print("renamed: %s in %s is %s in %s" % (old, a.levels[1], new, a.levels[0]))
    for path, x, y in diffs[:50]:
        print("differs: %s: %s | %s" % (path, json.dumps(x)[:100], json.dumps(y)[:100]))
    if len(diffs) > 50:
        print("... and %d more differences" % (len(diffs) - 50))
    print("%s and %s %s" % (a.levels[0], a.levels[1],
                            "build the same level" if not diffs else "differ in %d places" % len(diffs)))
    return 1 if diffs else 0


if __name__ == "__main__":
    sys.exit(main())
