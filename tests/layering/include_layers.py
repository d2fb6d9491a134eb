#!/usr/bin/env python3
"""Include rules of the shipped code: the build's libraries and the folders.

The shipped code is the folders of the libraries the build makes with
tvl_layer(<target> <dir> DEPS <libs...> [EXCLUDE <files...>]): app/, tvl_ios/, platform/ and
devserver/. The build's list is read from the root CMakeLists.txt and the files it include()s and
add_subdirectory()s. A file belongs to the library of the deepest such folder that holds it; a
file a layer leaves out belongs to the executable whose add_executable names it, with that
executable's target_link_libraries.

The files read are those the compiler can read: each code file of those folders (a source or
a header, whatever its extension) and each file an include names, whatever its name. Each
include, however written (see directives.py), is resolved as the compiler resolves it: a quoted
one beside the including file, then from the project root; one in angle brackets from the root.
A quoted include names a file of the tree; one in angle brackets that names none is a system or
library header; an include a macro names is not read and fails. A file reached through a link
is read where the link is, and an include of it is judged both where the link is and where the
file it leads to is. An include of a shipped file breaks a rule when it goes
  - into tests/;
  - from platform/ or devserver/ into tvl_ios/ or app/;
  - into platform/driving/ from anywhere but app/ and platform/driving/ itself;
  - into a file of a library that is not the including file's own and that its library does not
    depend on (DEPS and links, followed through), or into a file of no library;
  - inside tvl_ios/, from or into a top folder the rules do not name: each is a layer, a feature
    or resources/ (data, no code);
  - from a layer (network/, ui/, screen/, session/, the log in ToolModles/) into a feature
    (shell/, account/, credit/, invitation/, activity/, chat/, people/);
  - from a feature into another feature's part that is neither in one of that feature's shared/
    folders nor a screen the including file opens: a header holding a class derived from the
    toolkit's ViewController, which the including file makes (make...<Screen> or new Screen).
Each such include is named with its line, and so is each shipped file in no library and each top
folder of tvl_ios the rules do not name. Includes listed in the allow-list file are left out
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
from typing import NamedTuple, Optional

from directives import read_includes

LAYERS = ("network", "ui", "screen", "session", "ToolModles")
FEATURES = ("shell", "account", "credit", "invitation", "activity", "chat", "people")
DATA = ("resources",)
DRIVING = "platform/driving"
DRIVERS = ("app", DRIVING)
VIEW_CONTROLLER = "ViewController"
# What a source or a header may be named; a file of any other name is read when included.
CODE = (".h", ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp", ".tpp", ".tcc", ".inc", ".c", ".cc",
        ".cpp", ".cxx", ".c++", ".m", ".mm")
CMAKE_CALL = re.compile(
    r"^[ \t]*(tvl_layer|add_executable|target_link_libraries|include|add_subdirectory)\s*\(([^)]*)\)",
    re.M)
CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;()]*)\{")
LINK_KEYWORDS = ("PRIVATE", "PUBLIC", "INTERFACE")


class Build:
    """The libraries and executables of the build: their folders, sources and dependencies."""

    def __init__(self):
        self.folders = {}  # layer -> its folder
        self.excluded = set()  # files a layer leaves out
        self.sources = {}  # file named by an add_executable -> the executable
        self.deps = {}  # target -> the targets and libraries it links

    def library(self, path):
        if path in self.sources:
            return self.sources[path]
        if path in self.excluded:
            return None
        held = [t for t, folder in self.folders.items() if path.startswith(folder + "/")]
        return max(held, key=lambda t: len(self.folders[t]), default=None)

    def reachable(self, target):
        """The target and every target it depends on, followed through."""
        seen, todo = set(), [target]
        while todo:
            t = todo.pop()
            if t not in seen:
                seen.add(t)
                todo.extend(self.deps.get(t, ()))
        return seen

    def tops(self):
        return sorted({folder.split("/")[0] for folder in self.folders.values()} |
                      {path.split("/")[0] for path in self.sources})


def read_build(root):
    build = Build()
    todo, seen = ["CMakeLists.txt"], set()
    while todo:
        path = todo.pop(0)
        if path in seen or not os.path.isfile(os.path.join(root, path)):
            continue
        seen.add(path)
        here = os.path.dirname(path)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = "\n".join(line.split("#", 1)[0] for line in f)
        for call, args in CMAKE_CALL.findall(text):
            words = [in_tree(w, here) for w in args.split()]
            if not words or None in words[:1]:
                continue
            if call == "tvl_layer":
                target, folder, mode = words[0], words[1], None
                build.folders[target] = folder
                for word in words[2:]:
                    if word in ("DEPS", "EXCLUDE"):
                        mode = word
                    elif word and mode == "DEPS":
                        build.deps.setdefault(target, set()).add(word)
                    elif word and mode == "EXCLUDE":
                        build.excluded.add(os.path.normpath(word))
            elif call == "add_executable":
                for word in words[1:]:
                    if word:
                        build.sources[os.path.normpath(os.path.join(here, word))] = words[0]
            elif call == "target_link_libraries":
                build.deps.setdefault(words[0], set()).update(
                    w for w in words[1:] if w and w not in LINK_KEYWORDS)
            elif call == "include" and words[0].endswith(".cmake"):
                todo.append(os.path.normpath(os.path.join(here, words[0])))
            elif call == "add_subdirectory":
                todo.append(os.path.normpath(os.path.join(here, words[0], "CMakeLists.txt")))
    return build


def in_tree(word, here):
    """A CMake word with the source folders put in, relative to the root; None when it still
    holds a variable or a generator expression."""
    word = word.replace("${PROJECT_SOURCE_DIR}/", "").replace("${CMAKE_SOURCE_DIR}/", "")
    word = word.replace("${CMAKE_CURRENT_SOURCE_DIR}/", here + "/" if here else "")
    return None if "$" in word else word


def code_files(root, build):
    for top in build.tops():
        if os.path.isfile(os.path.join(root, top)):
            yield top
            continue
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            rel = os.path.relpath(folder, root)
            dirs.sort()
            for name in sorted(names):
                if name.endswith(CODE):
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


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


class Target(NamedTuple):
    """An included file of the tree: its path as the include reaches it and the file itself,
    after links, each relative to the root (None when outside the tree)."""
    named: Optional[str]
    real: Optional[str]


def resolve(root, path, include):
    """The Target of `include` in `path`, or None when it names no file of the tree."""
    if include.name is None:
        return None
    for folder in [os.path.dirname(path), ""] if include.quoted else [""]:
        full = os.path.join(root, folder, include.name)
        if os.path.isfile(full):
            target = Target(within(root, os.path.normpath(full)),
                            within(os.path.realpath(root), os.path.realpath(full)))
            return target if target.named or target.real else None
    return None


def within(root, full):
    relative = os.path.relpath(full, root)
    return None if relative == ".." or relative.startswith("../") else relative


def read_code(root, build):
    """The text and the includes, each with its Target, of every file the compiler can read in the
    shipped folders: their code files and the files their includes name."""
    texts, found = {}, {}
    todo = list(code_files(root, build))
    tops = set(build.tops())
    while todo:
        path = todo.pop(0)
        if path in texts:
            continue
        texts[path] = read(root, path)
        found[path] = [(include, resolve(root, path, include))
                       for include in read_includes(texts[path])]
        todo.extend(target.named for _, target in found[path]
                    if target and target.named and parts(target.named)[0] in tops)
    return texts, found


def screens(texts):
    """Each header's classes that derive, directly or through others, from the toolkit's
    ViewController."""
    bases, held = {}, {}
    for path, text in texts.items():
        for name, listed in CLASS.findall(text):
            bases[name] = {re.sub(r"<.*", "", b).split("::")[-1].strip()
                           for b in re.sub(r"\b(public|protected|private|virtual)\b", "",
                                           listed).split(",")}
            held.setdefault(path, []).append(name)
    controllers, grown = {VIEW_CONTROLLER}, True
    while grown:
        more = {name for name, names in bases.items() if names & controllers} - controllers
        controllers |= more
        grown = bool(more)
    return {path: [n for n in names if n in controllers] for path, names in held.items()}


def opens(text, names):
    return any(re.search(rf"make\w*\s*<\s*(?:\w+::)*{n}\s*>|\bnew\s+(?:\w+::)*{n}\b", text)
               for n in names)


def parts(path):
    return path.split("/")


def unit_of(path):
    """The top folder of tvl_ios/ that holds `path`, or None outside tvl_ios/."""
    p = parts(path)
    return p[1] if p[0] == "tvl_ios" and len(p) > 1 else None


def unnamed(unit):
    """Why code may not be in the top folder `unit` of tvl_ios/, or None."""
    if unit in DATA:
        return f"tvl_ios/{unit}/ holds data, no code"
    if unit not in LAYERS + FEATURES:
        return f"tvl_ios/{unit}/ is a top folder the rules do not name"
    return None


def folder_rule(source, target):
    top, to_top = parts(source)[0], parts(target)[0]
    if to_top == "tests":
        return "shipped code includes tests/"
    if top in ("platform", "devserver") and to_top in ("tvl_ios", "app"):
        return f"{top}/ includes {to_top}/"
    if target.startswith(DRIVING + "/") and not any(
            source.startswith(d + "/") for d in DRIVERS):
        return f"{DRIVING}/ is included by {' and '.join(d + '/' for d in DRIVERS)} alone"
    return None


def library_rule(build, source, target):
    library, to_library = build.library(source), build.library(target)
    if library is None:
        return None  # the file itself is named
    if to_library is None:
        return f"{target} is in no library of the build"
    if to_library not in build.reachable(library):
        return f"{library} does not depend on {to_library}"
    return None


def tvl_ios_rule(source, target, texts, screen_classes):
    unit, to_unit = unit_of(source), unit_of(target)
    if unit is None or to_unit is None:
        return None
    for u in (unit, to_unit):
        if unnamed(u):
            return unnamed(u)
    if unit in LAYERS and to_unit in FEATURES:
        return f"the layer {unit}/ includes the feature {to_unit}/"
    if unit in FEATURES and to_unit in FEATURES and unit != to_unit:
        if "shared" in parts(target)[2:-1]:
            return None
        held = screen_classes.get(target, [])
        if not held:
            return f"{unit}/ includes a part of {to_unit}/ that is no screen, outside its shared/ folders"
        if not opens(texts[source], held):
            return f"{unit}/ includes the screen {held[0]} of {to_unit}/ and makes none"
    return None


def broken_rule(build, source, target, texts, screen_classes):
    """Why the include from `source` to `target` is not allowed, or None."""
    return (folder_rule(source, target) or library_rule(build, source, target) or
            tvl_ios_rule(source, target, texts, screen_classes))


def broken_include(build, source, include, target, texts, screen_classes):
    """Why an include of `source` is not allowed, or None: it must name a file, and the file
    keep the rules both where the include reaches it and where it is after links."""
    if include.name is None:
        return "a macro names the file: the check reads no macro"
    if target is None:
        return "a quoted include names no file of the tree" if include.quoted else None
    if target.named:
        why = broken_rule(build, source, target.named, texts, screen_classes)
        if why or target.real in (None, target.named):
            return why
    why = broken_rule(build, source, target.real, texts, screen_classes)
    return why and f"through a link to {target.real}: {why}"


def check(root, allow_list):
    allowed = read_allowed(allow_list)
    build = read_build(root)
    if not build.folders:
        print(f"no tvl_layer(...) in the build files under {root}")
        return 1
    texts, found = read_code(root, build)
    screen_classes = screens(texts)
    broken = []
    for unit in sorted({unit_of(p) for p in texts} - {None}):
        if unnamed(unit):
            broken.append(f"  tvl_ios/{unit}/: ({unnamed(unit)})")
    for path in texts:
        if build.library(path) is None:
            broken.append(f"  {path}: (in no library of the build)")
        for include, target in found[path]:
            named = (target.named or target.real) if target else include.name
            why = broken_include(build, path, include, target, texts, screen_classes)
            shown = f'"{named}"' if named else include.written
            if why and (path, named or include.written) not in allowed:
                broken.append(f"  {path}:{include.line}: #include {shown}  ({why})")
    if broken:
        print("includes that break the layer rules:")
        print("\n".join(broken))
        print("Move the included code to a library the including one depends on, a layer or its "
              "feature's shared/ folder; name a new top folder in the rules; or list a justified "
              "exception in the allow-list.")
        return 1
    print(f"{len(texts)} files, every include within the layer rules")
    return 0


# The self-test's build and tree: every include in it keeps the rules.
CMAKE_LISTS = """\
include(cmake/layers.cmake)
tvl_layer(tvl_base platform/base DEPS ${BASE_LIBS})
tvl_layer(tvl_net platform/net DEPS tvl_base PkgConfig::CURL)
tvl_layer(tvl_ui platform/ui DEPS tvl_net PkgConfig::CAIRO
          PkgConfig::PANGO)  # a call over two lines
tvl_layer(tvl_kits platform/kits DEPS tvl_ui)
tvl_layer(tvl_app_lib tvl_ios DEPS tvl_kits)
tvl_layer(tvl_driving_base platform/driving/base DEPS tvl_base)
tvl_layer(tvl_driving_ui platform/driving/ui DEPS tvl_ui tvl_driving_base)
tvl_layer(tvl_devserver_lib devserver DEPS tvl_base EXCLUDE devserver/main.cpp)
add_executable(devserver devserver/main.cpp)
target_link_libraries(devserver PRIVATE tvl_devserver_lib)
tvl_layer(tvl_client_lib app DEPS tvl_app_lib tvl_devserver_lib tvl_driving_ui
          EXCLUDE app/main.cpp)
add_executable(tvl_client app/main.cpp)
target_link_libraries(tvl_client PRIVATE tvl_client_lib)
add_subdirectory(tests)
"""

CLEAN_TREE = {
    "CMakeLists.txt": CMAKE_LISTS,
    "cmake/layers.cmake": "# tvl_layer(<target> <dir> DEPS <libs...>)\n"
                          "function(tvl_layer target dir)\nendfunction()\n",
    "tests/CMakeLists.txt": "add_executable(${name} ${sources})\n"
                            "target_link_libraries(${name} PRIVATE tvl_client_lib)\n",
    "platform/base/run_loop.h": "",
    "platform/net/http.h": '#include "platform/base/run_loop.h"\n',
    "platform/ui/controllers/view_controller.h": '#include "platform/net/http.h"\n'
                                                 "class ViewOwner {};\n"
                                                 "class ViewController : public ViewOwner {};\n",
    "platform/ui/views/view.h": "",
    "platform/kits/share/share_kit.h": '#include "platform/ui/views/view.h"\n',
    "platform/driving/base/relaunch.h": '#include "platform/base/run_loop.h"\n',
    "platform/driving/ui/tap.h": '#include "platform/ui/views/view.h"\n'
                                 '#include "platform/driving/base/relaunch.h"\n',
    "devserver/server.h": '#include "platform/base/run_loop.h"\n',
    "devserver/main.cpp": '#include "devserver/server.h"\n',
    "app/script.h": "",
    "app/script.cpp": '#include "platform/driving/ui/tap.h"\n'
                      '#include "tvl_ios/shell/TVLRootViewController.h"\n'
                      '#include "devserver/server.h"\n',
    "app/main.cpp": '#include "app/script.h"\n#include "devserver/server.h"\n',
    "tvl_ios/screen/TVLBaseViewController.h":
        '#include "platform/ui/controllers/view_controller.h"\n'
        "class TVLBaseViewController : public ui::ViewController, public Delegate {};\n",
    "tvl_ios/ui/views/Label.h": '#include "platform/ui/views/view.h"\n',
    "tvl_ios/ui/views/Label.cpp": '#include "tvl_ios/ui/views/Label.h"\n'
                                  '#include "tvl_ios/ToolModles/Error/log.log/Log.h"\n',
    "tvl_ios/ui/pictures/Picture.h": '#include <memory>\n#include "Picture.h"\n',
    "tvl_ios/ToolModles/Error/log.log/Log.h": '#include "tvl_ios/ui/views/Label.h"\n',
    "tvl_ios/people/photo_browser/PhotoBrowserVC.h":
        '#include "tvl_ios/screen/TVLBaseViewController.h"\n'
        "class PhotoBrowserVC final : public TVLBaseViewController {};\n",
    "tvl_ios/people/photo_browser/PhotoCell.h": '#include "../shared/Row.h"\n',
    "tvl_ios/people/shared/Row.h": '#include "tvl_ios/ToolModles/Error/log.log/Log.h"\n',
    "tvl_ios/people/me/MeViewController.h":
        '#include "tvl_ios/people/photo_browser/PhotoCell.h"\n'
        '#include "tvl_ios/chat/tribe/shared/Members.h"\n'
        '#include "tvl_ios/invitation/shared/Record.h"\n'
        "class MeViewController : public TVLBaseViewController,\n"
        "                         public ui::TableViewDelegate {};\n",
    "tvl_ios/people/me/Me.cpp": '#include "tvl_ios/invitation/feed/InvitationVC.h"\n'
                                '#include "tvl_ios/credit/Balance.h"\n'
                                "void open() {\n  push(std::make_shared<InvitationVC>());\n"
                                "  push(make<credit::Balance>());\n}\n",
    "tvl_ios/chat/tribe/shared/Members.h": "",
    "tvl_ios/invitation/shared/Record.h": "",
    "tvl_ios/invitation/feed/InvitationVC.h": '#include "tvl_ios/invitation/feed/FilterButton.h"\n'
                                              "class InvitationVC : public ListScreen {};\n",
    "tvl_ios/invitation/feed/ListScreen.h": "class ListScreen : public TVLBaseViewController {};\n",
    "tvl_ios/invitation/feed/FilterButton.h": "",
    "tvl_ios/credit/Balance.h": "namespace credit {\nclass Balance : public TVLBaseViewController {};\n}\n",
    "tvl_ios/shell/TVLRootViewController.h": "inline constexpr int kMeTab = 4;\n"
                                             "class TVLRootViewController : public TVLBaseViewController {};\n",
    "tvl_ios/shell/TVLRootViewController.cpp": '#include "tvl_ios/people/me/MeViewController.h"\n'
                                               "auto me = new MeViewController;\n",
    "tvl_ios/shell/TabsVC.h": "inline constexpr int kMeTab = 4;\n",
    "tvl_ios/shell/ShareSheet.h": "",
    "tvl_ios/resources/icon.png": "",
    # what the compiler does not read as an include: a literal, a comment, a file nothing
    # includes whose name is no code's
    "tvl_ios/network/Texts.cpp": 'auto page = R"html(\n'
                                 '#include "tvl_ios/people/shared/Row.h"\n)html";\n'
                                 "// #include \"tvl_ios/people/shared/Row.h\"\n"
                                 "int count = 1'000; char quote = '\"';\n"
                                 "/*\n#include \"tvl_ios/people/shared/Row.h\"\n*/\n"
                                 '#include <vector>  // a system header\n',
    "tvl_ios/resources/notes.txt": '#include "tests/support/helper.h"\n',
    "tests/support/fixture.h": '#include "tests/support/helper.h"\n',
    "tests/support/helper.h": "",
    "bench/startup_bench.cpp": '#include "tests/support/helper.h"\n',
}


def one(path, text, target, line=None):
    """A case of one include: the file, its text, and the include named in the report (at
    `line`, or else at the first line that names it)."""
    return {path: text}, [(path, target, line)]


class Link(str):
    """A symbolic link in a made-up tree, to the path it holds."""


RECORD = "tvl_ios/invitation/shared/Record.h"


def spelled(text, line, target=RECORD):
    """A case of the layer network/ including a feature's file, written as in `text`."""
    return one("tvl_ios/network/Api.h", text, target, line)


def included_code(name):
    """A case of a file a source includes, of the name `name`, holding a breach."""
    return ({"tvl_ios/network/Api.cpp": f'#include "tvl_ios/network/{name}"\n',
             f"tvl_ios/network/{name}": f'#include "{RECORD}"\n'},
            [(f"tvl_ios/network/{name}", RECORD, 1)])


# Trees that break the rules: (files added to the clean tree, what the report names: (file,
# included file) at the include's line, or (file or folder, None) for a line of its own).
BROKEN = [
    # a layer into a feature that includes nothing back
    one("tvl_ios/ui/pictures/Big.h", '#include "tvl_ios/people/photo_browser/PhotoBrowserVC.h"\n',
        "tvl_ios/people/photo_browser/PhotoBrowserVC.h"),
    # in angle brackets
    one("tvl_ios/network/Api.h", "#include <string>\n#include <tvl_ios/invitation/shared/Record.h>\n",
        "tvl_ios/invitation/shared/Record.h"),
    # from the screen and session layers, through a path beside the file
    one("tvl_ios/screen/Base.h", '#include "../shell/ShareSheet.h"\n', "tvl_ios/shell/ShareSheet.h"),
    one("tvl_ios/session/Passport.cpp", '#include "tvl_ios/chat/tribe/shared/Members.h"\n',
        "tvl_ios/chat/tribe/shared/Members.h"),
    # the log is a layer: it names its own include, at its own line
    one("tvl_ios/ToolModles/Error/log.log/Log.cpp",
        '#include "tvl_ios/ToolModles/Error/log.log/Log.h"\n#include "tvl_ios/people/shared/Row.h"\n',
        "tvl_ios/people/shared/Row.h"),
    # the platform and the devserver stand-in into the application or the client
    one("platform/kits/share/share_kit.cpp", '#include "tvl_ios/shell/ShareSheet.h"\n',
        "tvl_ios/shell/ShareSheet.h"),
    one("platform/ui/views/view.cpp", '#include "app/script.cpp"\n', "app/script.cpp"),
    one("devserver/server.cpp", '#include "tvl_ios/invitation/shared/Record.h"\n',
        "tvl_ios/invitation/shared/Record.h"),
    one("devserver/fixtures.cpp", '#include "app/script.cpp"\n', "app/script.cpp"),
    # the application into the client, the devserver or the driving code
    one("tvl_ios/people/me/MeRest.cpp", '#include "app/script.h"\n', "app/script.h"),
    one("tvl_ios/network/Probe.cpp", '#include "devserver/server.h"\n', "devserver/server.h"),
    one("tvl_ios/shell/Launch.cpp", '#include "platform/driving/ui/tap.h"\n',
        "platform/driving/ui/tap.h"),
    # ... even when the build links the application with the driving code
    ({"CMakeLists.txt": CMAKE_LISTS.replace("DEPS tvl_kits", "DEPS tvl_kits tvl_driving_ui"),
      "tvl_ios/shell/Launch.cpp": '#include "platform/driving/base/relaunch.h"\n'},
     [("tvl_ios/shell/Launch.cpp", "platform/driving/base/relaunch.h")]),
    # inside the platform, against its libraries: base into ui, ui into driving, net into the
    # devserver; the devserver into ui; the devserver's program beyond its library
    one("platform/base/run_loop.cpp", '#include "platform/base/run_loop.h"\n'
        '#include "platform/ui/views/view.h"\n', "platform/ui/views/view.h"),
    one("platform/ui/views/view.cpp", '#include "platform/driving/ui/tap.h"\n',
        "platform/driving/ui/tap.h"),
    one("platform/net/http.cpp", '#include "devserver/server.h"\n', "devserver/server.h"),
    one("devserver/answer.cpp", '#include "platform/ui/views/view.h"\n', "platform/ui/views/view.h"),
    one("devserver/main.cpp", '#include "platform/kits/share/share_kit.h"\n',
        "platform/kits/share/share_kit.h"),
    # the driving code of the platform by a library it does not depend on
    one("platform/driving/base/relaunch.cpp", '#include "platform/driving/ui/tap.h"\n',
        "platform/driving/ui/tap.h"),
    # the dependencies are the build's: without its DEPS, net may not include base
    ({"CMakeLists.txt": CMAKE_LISTS.replace("DEPS tvl_base PkgConfig::CURL", "DEPS PkgConfig::CURL")},
     [("platform/net/http.h", "platform/base/run_loop.h")]),
    # a shipped file in no library: named itself, and where it is included
    ({"platform/extra/tool.h": "",
      "platform/kits/share/share_kit.cpp": '#include "platform/extra/tool.h"\n'},
     [("platform/extra/tool.h", None), ("platform/kits/share/share_kit.cpp", "platform/extra/tool.h")]),
    # a file a layer leaves out that no executable names
    ({"CMakeLists.txt": CMAKE_LISTS.replace("add_executable(devserver devserver/main.cpp)", "")},
     [("devserver/main.cpp", None)]),
    # a layer reaching a feature through a top folder of tvl_ios the rules do not name
    ({"tvl_ios/helpers/Bridge.h": '#include "tvl_ios/people/shared/Row.h"\n',
      "tvl_ios/network/Api.cpp": '#include "tvl_ios/helpers/Bridge.h"\n'},
     [("tvl_ios/helpers/", None), ("tvl_ios/helpers/Bridge.h", "tvl_ios/people/shared/Row.h"),
      ("tvl_ios/network/Api.cpp", "tvl_ios/helpers/Bridge.h")]),
    # ... or through the folder of data
    ({"tvl_ios/resources/Bridge.h": '#include "tvl_ios/people/shared/Row.h"\n',
      "tvl_ios/ui/views/Label.cpp": '#include "tvl_ios/resources/Bridge.h"\n'},
     [("tvl_ios/resources/", None), ("tvl_ios/resources/Bridge.h", "tvl_ios/people/shared/Row.h"),
      ("tvl_ios/ui/views/Label.cpp", "tvl_ios/resources/Bridge.h")]),
    # a feature into another feature's screen folder, at a part that is no screen
    one("tvl_ios/activity/board/BoardFilter.cpp", '#include "tvl_ios/invitation/feed/FilterButton.h"\n',
        "tvl_ios/invitation/feed/FilterButton.h"),
    one("tvl_ios/account/invite/InviteVC.cpp", '#include "tvl_ios/shell/ShareSheet.h"\n',
        "tvl_ios/shell/ShareSheet.h"),
    # ... at a header named as a screen that holds none
    one("tvl_ios/invitation/publish/Over.cpp", '#include "tvl_ios/shell/TabsVC.h"\nint t = kMeTab;\n',
        "tvl_ios/shell/TabsVC.h"),
    # ... at a screen it does not open, for a constant or to reach the screen
    one("tvl_ios/chat/conversation/Chat.cpp",
        '#include "tvl_ios/shell/TVLRootViewController.h"\nint t = kMeTab;\n',
        "tvl_ios/shell/TVLRootViewController.h"),
    one("tvl_ios/chat/shared/Kit.cpp",
        '#include "tvl_ios/shell/TVLRootViewController.h"\n'
        "auto r = std::dynamic_pointer_cast<TVLRootViewController>(root);\n",
        "tvl_ios/shell/TVLRootViewController.h"),
    # shipped code into tests/
    one("app/gallery/account.cpp", '#include "tests/support/helper.h"\n', "tests/support/helper.h"),
    one("tvl_ios/people/me/MeTesting.h", "#include <tests/support/helper.h>\n",
        "tests/support/helper.h"),
    one("platform/driving/ui/text.cpp", '#include "tests/support/fixture.h"\n',
        "tests/support/fixture.h"),
    # every way the compiler reads an include: no space, a byte-order mark, comments before and
    # after the #, lines joined by backslashes (spaces after one), the digraph, the other names,
    # a path from the file system's root
    spelled(f'#include"{RECORD}"\n', 1),
    spelled(f'\ufeff#include "{RECORD}"\n', 1),
    spelled(f'int a;\n/* the feed\'s\n   record */ # /* its row */ include "{RECORD}"\n', 3),
    spelled(f'int a;\n#  inc\\\nlude \\  \n  <{RECORD}>\n', 2),
    spelled(f'%:include "{RECORD}"\n', 1),
    spelled(f'#import "{RECORD}"\n', 1),
    spelled(f'#include_next <{RECORD}>\n', 1),
    spelled(f'#include "$ROOT/{RECORD}"\n', 1),
    # an include the check cannot resolve: one a macro names, a quoted one naming no file
    spelled(f'#define RECORD "{RECORD}"\n#include RECORD\n', 2, "RECORD"),
    spelled('#include "tvl_ios/network/Missing.h"\n', 1, "tvl_ios/network/Missing.h"),
    # every file a source includes, whatever its name
    *(included_code(f"Api{ext}") for ext in (".inl", ".ipp", ".hpp", ".cc", ".mm", ".def")),
    # a link named at its own path: reaching a feature's file from a layer's folder, the file or
    # a folder on the way linked; and a linked file's own include, judged where the link is
    ({"tvl_ios/ui/views/Row.h": Link("../../people/shared/Row.h"),
      "tvl_ios/ui/views/Badge.cpp": '#include "Row.h"\n'},
     [("tvl_ios/ui/views/Badge.cpp", "tvl_ios/ui/views/Row.h", 1)]),
    ({"tvl_ios/ui/people": Link("../people"),
      "tvl_ios/ui/views/Badge.cpp": '#include "tvl_ios/ui/people/shared/Row.h"\n'},
     [("tvl_ios/ui/views/Badge.cpp", "tvl_ios/ui/people/shared/Row.h", 1)]),
    ({"tvl_ios/people/shared/Near.h": '#include "tvl_ios/people/shared/Row.h"\n',
      "tvl_ios/ui/views/Near.h": Link("../../people/shared/Near.h")},
     [("tvl_ios/ui/views/Near.h", "tvl_ios/people/shared/Row.h", 1)]),
]


def write_tree(root, files):
    """The files, each a text ($ROOT in it standing for `root`) or a Link."""
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full) or root, exist_ok=True)
        if isinstance(text, Link):
            os.symlink(text, full)
            continue
        with open(full, "w", encoding="utf-8") as f:
            f.write(text.replace("$ROOT", root))


def run_check(root, allow_list=None):
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        result = check(root, allow_list)
    return result, out.getvalue()


def expected_line(files, path, target, line=None):
    if target is None:
        return f"  {path}: "
    if line is None:
        tail = target.split("/", 1)[1]
        line = next(n for n, text in enumerate({**CLEAN_TREE, **files}[path].splitlines(), 1)
                    if tail in text)
    shown = target if target.isidentifier() else f'"{target}"'  # a macro, or a file
    return f"  {path}:{line}: #include {shown}  ("


def self_test():
    """The clean tree passes. Each breach, added to it alone, fails, and the report names what
    the case expects and nothing else; with its includes in the allow-list it passes, unless a
    file or folder is named on its own."""
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, CLEAN_TREE)
        result, report = run_check(root)
        assert result == 0, report
    for files, named in BROKEN:
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN_TREE)
            write_tree(root, files)
            result, report = run_check(root)
            lines = [line for line in report.splitlines() if line.startswith("  ")]
            wanted = [expected_line(files, *case) for case in named]
            assert result == 1, (files, report)
            assert len(lines) == len(wanted) and all(
                sum(line.startswith(w) for line in lines) == 1 for w in wanted), (files, report)
            allowed = "".join(f"{p} -> {t}\n" for p, t, *_ in named if t)
            write_tree(root, {"allowed.txt": f"# a reason\n{allowed}"})
            result, report = run_check(root, os.path.join(root, "allowed.txt"))
            assert result == (1 if any(t is None for _, t, *_ in named) else 0), (files, report)
    print(f"self-test passed ({len(BROKEN)} breaches)")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    sys.exit(check(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None))
