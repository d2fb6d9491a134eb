#!/usr/bin/env python3
"""Folder-level include rules of the shipped code (app/, tvl_ios/, platform/, devserver/). Each
include, quoted or in angle brackets, is resolved to its file in the tree; an include breaks a rule
when it goes
  - from shipped code into tests/;
  - from platform/ or devserver/ into tvl_ios/ or app/;
  - inside tvl_ios/, from a layer (network/, ui/, screen/, session/, the log in ToolModles/) into
    a feature (shell/, account/, credit/, invitation/, activity/, chat/, people/);
  - from a feature into another feature's part that is neither in one of that feature's shared/
    folders nor a screen (a header named ...ViewController.h or ...VC.h), which it opens.
Every such include is named with its line. Includes listed in the allow-list file are left out
(each with the reason it is there).

Usage: include_layers.py SOURCE_ROOT [ALLOW_LIST]
       include_layers.py --self-test     (the rules on a small made-up tree)
"""
import contextlib
import io
import os
import re
import sys
import tempfile

SHIPPED = ("app", "tvl_ios", "platform", "devserver")
SKIPPED = ("tvl_ios/resources",)
LAYERS = ("network", "ui", "screen", "session", "ToolModles")
FEATURES = ("shell", "account", "credit", "invitation", "activity", "chat", "people")
SCREEN = re.compile(r"(ViewController|VC)\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)')


def code_files(root):
    for top in SHIPPED:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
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


def includes(root, path):
    """(line number, included file) for each include of `path` that names a file of the tree: a
    quoted one from the project root or beside the including file, one in angle brackets from the
    project root."""
    folder = os.path.dirname(path)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, text in enumerate(f, 1):
            m = INCLUDE.match(text)
            if not m:
                continue
            quoted, angled = m.groups()
            candidates = [quoted, os.path.join(folder, quoted)] if quoted else [angled]
            for target in candidates:
                target = os.path.normpath(target)
                if not target.startswith("..") and os.path.isfile(os.path.join(root, target)):
                    yield number, target
                    break


def parts(path):
    return path.split("/")


def broken_rule(source, target):
    """Why the include from `source` to `target` is not allowed, or None."""
    top, to_top = parts(source)[0], parts(target)[0]
    if to_top == "tests":
        return "shipped code includes tests/"
    if top in ("platform", "devserver") and to_top in ("tvl_ios", "app"):
        return f"{top}/ includes {to_top}/"
    if top != "tvl_ios" or to_top != "tvl_ios":
        return None
    unit, to_unit = parts(source)[1], parts(target)[1]
    if unit in LAYERS and to_unit in FEATURES:
        return f"the layer {unit}/ includes the feature {to_unit}/"
    if unit in FEATURES and to_unit in FEATURES and unit != to_unit:
        if "shared" not in parts(target)[2:-1] and not SCREEN.search(target):
            return f"{unit}/ includes a part of {to_unit}/ outside its shared/ folders and screens"
    return None


def check(root, allow_list):
    allowed = read_allowed(allow_list)
    broken = []
    files = 0
    for path in code_files(root):
        files += 1
        for number, target in includes(root, path):
            why = broken_rule(path, target)
            if why and (path, target) not in allowed:
                broken.append(f'  {path}:{number}: #include "{target}"  ({why})')
    if broken:
        print("includes that break the layer rules:")
        print("\n".join(broken))
        print("Move the included code to a layer or to its feature's shared/ folder, or list a "
              "justified exception in the allow-list.")
        return 1
    print(f"{files} files, every include within the layer rules")
    return 0


# The self-test's tree: every include in it keeps the rules.
CLEAN_TREE = {
    "tvl_ios/ui/views/Label.h": '#include "platform/ui/views/view.h"\n',
    "tvl_ios/ui/views/Label.cpp": '#include "tvl_ios/ui/views/Label.h"\n'
                                  '#include "tvl_ios/ToolModles/Error/log.log/Log.h"\n',
    "tvl_ios/ui/pictures/Picture.h": '#include <memory>\n#include "Picture.h"\n',
    "tvl_ios/ToolModles/Error/log.log/Log.h": '#include "tvl_ios/ui/views/Label.h"\n',
    "tvl_ios/people/photo_browser/PhotoBrowserVC.h": '#include "tvl_ios/ui/views/Label.h"\n',
    "tvl_ios/people/photo_browser/PhotoCell.h": '#include "../shared/Row.h"\n',
    "tvl_ios/people/shared/Row.h": '#include "tvl_ios/ToolModles/Error/log.log/Log.h"\n',
    "tvl_ios/people/me/MeViewController.h": '#include "tvl_ios/people/photo_browser/PhotoCell.h"\n'
                                            '#include "tvl_ios/chat/tribe/shared/Members.h"\n'
                                            '#include "tvl_ios/invitation/shared/Record.h"\n',
    "tvl_ios/people/me/Me.cpp": '#include "tvl_ios/invitation/feed/InvitationVC.h"\n'
                                '#include "tvl_ios/shell/TVLRootViewController.h"\n',
    "tvl_ios/chat/tribe/shared/Members.h": "",
    "tvl_ios/invitation/shared/Record.h": "",
    "tvl_ios/invitation/feed/InvitationVC.h": '#include "tvl_ios/invitation/feed/FilterButton.h"\n',
    "tvl_ios/invitation/feed/FilterButton.h": "",
    "tvl_ios/shell/TVLRootViewController.h": '#include "tvl_ios/people/me/MeViewController.h"\n',
    "tvl_ios/shell/ShareSheet.h": "",
    "tvl_ios/resources/Icon.h": '#include "tvl_ios/people/me/Me.cpp"\n',
    "platform/ui/views/view.h": "",
    "platform/driving/ui/tap.h": '#include "platform/ui/views/view.h"\n',
    "devserver/server.h": '#include "platform/ui/views/view.h"\n',
    "app/script.cpp": '#include "platform/driving/ui/tap.h"\n'
                      '#include "tvl_ios/shell/TVLRootViewController.h"\n'
                      '#include "devserver/server.h"\n',
    "tests/support/fixture.h": '#include "tests/support/helper.h"\n',
    "tests/support/helper.h": "",
    "bench/startup_bench.cpp": '#include "tests/support/helper.h"\n',
}

# One include per kind the rules forbid: (file, its text, the include named in the report).
BROKEN_INCLUDES = [
    # a layer into a feature that includes nothing back
    ("tvl_ios/ui/pictures/Big.h", '#include "tvl_ios/people/photo_browser/PhotoBrowserVC.h"\n',
     "tvl_ios/people/photo_browser/PhotoBrowserVC.h"),
    # in angle brackets
    ("tvl_ios/network/Api.h", "#include <string>\n#include <tvl_ios/invitation/shared/Record.h>\n",
     "tvl_ios/invitation/shared/Record.h"),
    # from the screen and session layers, through a path beside the file
    ("tvl_ios/screen/Base.h", '#include "../shell/ShareSheet.h"\n', "tvl_ios/shell/ShareSheet.h"),
    ("tvl_ios/session/Passport.cpp", '#include "tvl_ios/chat/tribe/shared/Members.h"\n',
     "tvl_ios/chat/tribe/shared/Members.h"),
    # the log is a layer: it names its own include, at its own line
    ("tvl_ios/ToolModles/Error/log.log/Log.cpp",
     '#include "tvl_ios/ToolModles/Error/log.log/Log.h"\n#include "tvl_ios/people/shared/Row.h"\n',
     "tvl_ios/people/shared/Row.h"),
    # the platform and the devserver stand-in into the application or the client
    ("platform/kits/share/share_kit.cpp", '#include "tvl_ios/shell/ShareSheet.h"\n',
     "tvl_ios/shell/ShareSheet.h"),
    ("platform/ui/views/view.cpp", '#include "app/script.cpp"\n', "app/script.cpp"),
    ("devserver/server.cpp", '#include "tvl_ios/invitation/shared/Record.h"\n',
     "tvl_ios/invitation/shared/Record.h"),
    ("devserver/fixtures.cpp", '#include "app/script.cpp"\n', "app/script.cpp"),
    # a feature into another feature's screen folder, at a part that is no screen
    ("tvl_ios/activity/board/BoardFilter.cpp", '#include "tvl_ios/invitation/feed/FilterButton.h"\n',
     "tvl_ios/invitation/feed/FilterButton.h"),
    ("tvl_ios/account/invite/InviteVC.cpp", '#include "tvl_ios/shell/ShareSheet.h"\n',
     "tvl_ios/shell/ShareSheet.h"),
    # shipped code into tests/
    ("app/gallery/account.cpp", '#include "tests/support/helper.h"\n', "tests/support/helper.h"),
    ("tvl_ios/people/me/MeTesting.h", "#include <tests/support/helper.h>\n",
     "tests/support/helper.h"),
    ("platform/driving/ui/text.cpp", '#include "tests/support/fixture.h"\n',
     "tests/support/fixture.h"),
]


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root, allow_list=None):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        result = check(root, allow_list)
    return result, out.getvalue()


def self_test():
    """The clean tree passes. Each forbidden include, added to it alone, fails, and the report
    names that include at its line and nothing else; listed in the allow-list, it passes."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, CLEAN_TREE)
        result, report = run_check(root)
        assert result == 0, report
    for path, text, target in BROKEN_INCLUDES:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            write_tree(root, {path: text})
            result, report = run_check(root)
            number = text.count("\n", 0, text.index(target.split("/", 1)[1])) + 1
            named = [line for line in report.splitlines() if line.startswith("  ")]
            assert result == 1, (path, report)
            assert len(named) == 1 and named[0].startswith(f'  {path}:{number}: #include "{target}"'), \
                (path, report)
            write_tree(root, {"allowed.txt": f"# a reason\n{path} -> {target}\n"})
            result, report = run_check(root, os.path.join(root, "allowed.txt"))
            assert result == 0, (path, report)
    print(f"self-test passed ({len(BROKEN_INCLUDES)} forbidden includes)")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(check(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None))
