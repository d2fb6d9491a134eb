#!/usr/bin/env python3
"""Folder-level include rule for tvl_ios/: the shared layers (network/, ui/, the base screen,
the session store) must not sit in an include cycle with a feature folder. Each quoted include
is resolved to its file and the files are grouped by folder; a strongly connected group of
folders that holds a layer folder and a feature folder fails, with the includes that lead from
the layer back into the features. Includes listed in the allow-list file are left out of the
graph (each with the reason it is there).

Usage: include_layers.py SOURCE_ROOT [ALLOW_LIST]
       include_layers.py --self-test     (the check on a small made-up tree)
"""
import os
import re
import sys
import tempfile
from collections import defaultdict

LAYER = re.compile(r"^tvl_ios/(network|ui|screen|session)(/|$)")
SKIPPED = ("tvl_ios/resources",)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def code_files(root):
    for folder, dirs, names in os.walk(os.path.join(root, "tvl_ios")):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs if os.path.join(rel, d) not in SKIPPED)
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(rel, name)


def read_allowed(path):
    allowed = set()
    if not path:
        return allowed
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                source, _, target = (part.strip() for part in line.partition("->"))
                allowed.add((source, target))
    return allowed


def folder_graph(root, allowed):
    """Folder -> folder -> [(file, line number, included file)]."""
    graph = defaultdict(lambda: defaultdict(list))
    for path in code_files(root):
        folder = os.path.dirname(path)
        graph[folder]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE.match(text)
                if not m:
                    continue
                target = m.group(1)
                if not os.path.isfile(os.path.join(root, target)):
                    target = os.path.normpath(os.path.join(folder, target))
                if not target.startswith("tvl_ios/") or not os.path.isfile(os.path.join(root, target)):
                    continue
                to = os.path.dirname(target)
                if to != folder and (path, target) not in allowed:
                    graph[folder][to].append((path, number, target))
    return graph


def strongly_connected(graph):
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def check(root, allow_list):
    allowed = read_allowed(allow_list)
    graph = folder_graph(root, allowed)
    failed = False
    for group in strongly_connected(graph):
        layers = [f for f in group if LAYER.match(f)]
        features = [f for f in group if not LAYER.match(f)]
        if not layers or not features:
            continue
        failed = True
        print(f"include cycle between layer folders {layers} and feature folders {features};")
        print("the includes from a layer into a feature folder of the cycle:")
        members = set(group)
        for folder in layers:
            for to in sorted(graph[folder]):
                if to in members and not LAYER.match(to):
                    for path, number, target in graph[folder][to]:
                        print(f'  {path}:{number}: #include "{target}"')
    if failed:
        print("Move the included code into a layer, or list a justified exception in the allow-list.")
        return 1
    print(f"{len(graph)} folders, no cycle between a layer folder and a feature folder")
    return 0


def self_test():
    """A layer that includes a feature which includes it back fails, naming the include; the
    same tree passes with that include allowed, and so does a one-way dependency."""
    files = {
        "tvl_ios/ui/views/Label.h": '#include "tvl_ios/people/me/Me.h"\n',
        "tvl_ios/ui/views/Label.cpp": '#include "tvl_ios/ui/views/Label.h"\n',
        "tvl_ios/people/me/Me.h": "",
        "tvl_ios/people/me/Me.cpp": '#include "tvl_ios/people/me/Me.h"\n'
                                    '#include "tvl_ios/ui/views/Label.h"\n',
        "tvl_ios/people/shared/Row.h": '#include "tvl_ios/people/me/Me.h"\n',
        "tvl_ios/resources/Icon.h": '#include "tvl_ios/people/me/Me.h"\n',
        "allowed.txt": "# the label's old link\ntvl_ios/ui/views/Label.h -> tvl_ios/people/me/Me.h\n",
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        import contextlib
        import io
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            failed = check(root, None)
            passed_allowed = check(root, os.path.join(root, "allowed.txt"))
        report = out.getvalue()
        assert failed == 1, report
        assert 'tvl_ios/ui/views/Label.h:1: #include "tvl_ios/people/me/Me.h"' in report, report
        assert "Me.cpp" not in report.split("feature folder of the cycle:")[1], report
        assert passed_allowed == 0, report
        os.remove(os.path.join(root, "tvl_ios/ui/views/Label.h"))
        with open(os.path.join(root, "tvl_ios/ui/views/Label.h"), "w", encoding="utf-8"):
            pass
        with contextlib.redirect_stdout(io.StringIO()):
            assert check(root, None) == 0
    print("self-test passed")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(check(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None))
