#!/usr/bin/env python3
"""Regroups tvl_ios/invitation, tvl_ios/ui and tvl_ios/network into their new folders.

Run once, from anywhere: python3 scripts/move_folders.py [REPO] (default: the current directory),
then commit its result alone and delete this script with it. Copy it out of the tree first: it
rewrites old paths in every tracked file, itself included.

For every entry of the table below it `git mv`s whatever still sits at the old place (a file
group: the .h and .cpp of one stem, and the category files of it such as Stem+Social.cpp; or a
whole folder: every file under it), then rewrites every mention of an old path (includes, docs,
README, CMake, scripts, tests, fuzz, bench, app) across the tracked and untracked text files of
the tree. It is idempotent: a second run on the moved tree changes nothing, and a run after other
branches were merged moves their new files out of moved folders and rewrites their old includes.
It never commits; the caller reviews `git status` and commits the result alone.
"""

import os
import re
import subprocess
import sys

INV = "tvl_ios/invitation"
UI = "tvl_ios/ui"
NET = "tvl_ios/network"

# Stems (path without .h/.cpp) moved one by one: old stem -> new folder.
STEMS = {}


def stems(old_dir, names, new_dir):
    for name in names.split():
        STEMS[f"{old_dir}/{name}"] = new_dir


# --- tvl_ios/invitation: each screen's folder holds the screen, its cells and the managers only
# it uses; what several screens share sits in shared/.
SHARED = f"{INV}/shared"
stems(INV, "TVLAnswerValidators TVLFailureDisplays TVLInvitationRowParts "
      "TVLMessageShowingAPIManagers TVLRecordFields", SHARED)
# Records: the reformers, and the managers they read, with the cells that show them on
# several screens.
stems(f"{INV}/feed", "TVLInvitationAPIManager TVLInvitationListCell TVLInvitationListCellNib "
      "TVLInvitationListReformer TVLInvitationDetailNib TVLInvitationDetailInfoCell "
      "TVLInvitationDetailCommentCell TVLInvitationDetailAPIManager TVLInvitationDetailReformer",
      SHARED)
stems(f"{INV}/feed", "TVLInviteSignUpAPIManagers", f"{INV}/detail")
stems(f"{INV}/applicants", "TVLInvitationApplicantsCell TVLInvitationApplicantsCellNib", SHARED)
stems(f"{INV}/applicants", "TVLEvaluteViewController TVLEvaluateCell TVLEvaluateCellsNib "
      "TVLEvaluateStateCell", f"{INV}/evaluate")
stems(f"{INV}/launch", "TVLEvaluationListCell TVLEvaluationListCellNib", f"{INV}/evaluate")
stems(f"{INV}/launch", "TVLInvitationEvaluateReformer TVLPersonalInviteAPIManagers "
      "TVLRegisManageListReformer TVLSendInvitationsAPIManager TVLSignUpInvitationsAPIManager "
      "TVLSignedInUserParams TVLEvaluationAPIManagers TVLRegisManageListAPIManager", SHARED)
stems(f"{INV}/launch", "TVLJoinInviteInfoAPIManager TVLJoinInviteListAPIManager "
      "TVLSendInvViewCell TVLSendInvViewCellNib", f"{INV}/joined")
stems(f"{INV}/mine", "TVLInviteCollectListAPIManager", SHARED)
stems(f"{INV}/publish", "TVLEditCreditRules", SHARED)

# --- tvl_ios/ui: helpers on text, views and pictures apart from the components.
stems(UI, "AttributeStyle NSDate+Utilities NSDictionary+Extension NSString+AttributeStye "
      "NSString+HTML NSString+JSON NSString+TVLCategories NSURL+KYVOURLQiniu "
      "UITextField+TVLCategory UITextView+TVLCategory", f"{UI}/text")
stems(UI, "RGBColor UIColor+TVLCategories UILabel+Helper UIScreen+mainScreen UIView+Geometry "
      "UIView+Helper UIButton+UIFactory UIBarButtonItem+CustomBarButton UIBarButtonItem+UIFactory",
      f"{UI}/views")
stems(UI, "UIImage+TVLColor UIImage+TVLCompression UIImage+TVLImageMerge UIImage+TVLResize "
      "TVLImagePicker TVLImagePickerVC TVLLookBigPictureView PhotoBrowser+SignlePhotoBrowser",
      f"{UI}/pictures")
stems(UI, "GMButton SBButton MTBarButtonContainerView TVLSexButton KYVOSegmentControl "
      "TVLSegmentControl", f"{UI}/controls")
stems(UI, "RefreshTableView TVLRefreshCollectionView TVLRefreshSupport TVLRefreshTableView "
      "TVLPickerSheet TVLPickerView TVLDatePickerView", f"{UI}/lists")
stems(UI, "BHExpandingTextView BHExpandingTextViewInternal BHInputToolbarView TVLTextInputLimit "
      "TVLTextLimitToast", f"{UI}/input")
stems(UI, "KeyWindowToast UIViewController+HUD UIViewController+AlertView UIAlertView+MTFramework "
      "UIActionSheet+TVLBlock TVLEmptyView TVLExceptionView TVLNullView TVLPhoneDial",
      f"{UI}/feedback")

# --- tvl_ios/network: the request layer apart from the stores and the services.
stems(NET, "AIFAnswerConsole AIFAnswerMessage AIFApiProxy AIFAppContext AIFCommonParamsGenerator "
      "AIFLogger AIFLoggerConfiguration AIFNetworkingMethods AIFRequestGenerator AIFService "
      "AIFServiceFactory AIFServiceGoogleMapDirections AIFServiceIdentifiers AIFServiceTvl "
      "AIFSignatureGenerator AIFURLRequest AIFURLResponse AIFUDIDGenerator RTAPIBaseManager "
      "RTAPIManagerProtocols RTAPIPagedManager RTAPIResponseCache TVLError UIDevice+Hardware "
      "UIDeviceIdentifierAddition", f"{NET}/request")
stems(NET, "AIFCache AIFCachedObject RTAPISharedResponseCache AIFPListManager TVLStorage "
      "TVLBaseDAO TVLDatabase TVLDatabaseQueue", f"{NET}/stores")
stems(NET, "AIFCityListManager AIFLocationManager TVLCityListAPIManager TVLLocationManager "
      "TVLQiniuUploadPhontos TVLGetTokenAPIManager TVLUploadLocationAPIManager TVLGetConfigManager "
      "TVLComUtil", f"{NET}/services")

# Whole folders: old folder -> new folder (every file under it, now and after later merges).
FOLDERS = {
    "tests/tvl_ios/invitation/launch": "tests/tvl_ios/invitation/shared",
}

# Names that follow the folders (the test binaries are named after their directories).
NAMES = {
    "tvl_ios_invitation_launch_tests": "tvl_ios_invitation_shared_tests",
}

# Prose of docs/architecture.md that names the old folders: (old text, new text), applied once.
DOC_EDITS = [
    ("| `tvl_ios/invitation` | invitation records, requests and rows; `feed/` the tab and its filter, `detail/` one invitation, `launch/` requests of the personal lists and evaluations, `form/` launching and modifying, `publish/` the last launch step, `applicants/` managing sign-ups and evaluating, `mine/` the user's launched, signed-up and liked lists, `joined/` joined invitations | `TVLRecordFields.h` |",
     "| `tvl_ios/invitation` | one folder per screen with its cells and the managers only it uses: `feed/` the tab and its filter, `detail/` one invitation and the guaranteed sign-up, `form/` launching and modifying, `publish/` the last launch step, `applicants/` managing sign-ups, `evaluate/` evaluating, `mine/` the user's launched, signed-up and liked lists, `joined/` joined invitations and another user's; `shared/` what several screens use: records (reformers and the managers they read), the list managers, rows and cells, answer checks and failure displays. A folder includes `shared/` and the screens it opens; `shared/` includes no screen folder | `shared/TVLRecordFields.h` |"),
    ('| `tvl_ios/network` | API managers, the request layer, response cache, stores, services | `RTAPIBaseManager.h` |',
     '| `tvl_ios/network` | `request/` the request layer (API managers, proxy, request building, services, responses); `stores/` the response cache, property lists, the key-value store and the local database; `services/` location, city list, uploads, configuration | `request/RTAPIBaseManager.h` |'),
    ('| `tvl_ios/ui` | shared helpers on strings, dates, colours, images and views; list, picker and input components; HUD, toast and alert helpers | `NSString+TVLCategories.h`, `TVLRefreshTableView.h` |',
     '| `tvl_ios/ui` | `text/` helpers on strings, dates, dictionaries, URLs and text inputs; `views/` helpers on views, labels, buttons, bar items and colours; `pictures/` image helpers, the image picker, the big-picture views; `controls/` buttons and segment controls; `lists/` refresh tables and collections, pickers and their sheet; `input/` the expanding text view, the input bar, text limits; `feedback/` HUD, toast, alert and sheet helpers, the empty and exception views, dialling | `text/NSString+TVLCategories.h`, `lists/TVLRefreshTableView.h` |'),
    ('## Shared helpers (`tvl_ios/ui/`)',
     '## Shared helpers (`tvl_ios/ui/text/`, `views/`, `pictures/`)'),
    ('## Shared list and input components (`tvl_ios/ui/`)',
     '## Shared list and input components (`tvl_ios/ui/lists/`, `input/`, `controls/`, `feedback/`)'),
    ('`feed/` holds what the invitations tab and the detail screen read, `launch/` what the personal\nlists, the applicant management and the evaluations read; the shared pieces sit beside them.',
     "Each screen's folder holds the screen, its cells and the managers only it uses; `shared/` holds\nthe records (reformers and the managers they read), the list managers, the rows and cells shown\non several screens, the answer checks and the failure displays."),
    ('(`launch/TVLSendInvViewCell`). What',
     '(`joined/TVLSendInvViewCell`). What'),
    ('the launched row `launch/TVLSendInvViewCell` and',
     'the launched row `TVLSendInvViewCell` and'),
    ('## Applicant management and evaluation (`tvl_ios/invitation/applicants/`)',
     '## Applicant management (`tvl_ios/invitation/applicants/`) and evaluation (`evaluate/`)'),
    ('- `TVLInvitationApplicantsCell` is object 3 of "TVLInvitationDetail" (built by',
     '- `TVLInvitationApplicantsCell` (`shared/`) is object 3 of "TVLInvitationDetail" (built by'),
    ('`TVLInviteCollectListAPIManager` (here) and',
     '`TVLInviteCollectListAPIManager` (`shared/`) and'),
    ('## The request layer (`tvl_ios/network`)',
     '## The request layer (`tvl_ios/network/request/`)'),
    ('- `AIFCache` (`tvl_ios/network/`) is',
     '- `AIFCache` (`tvl_ios/network/stores/`) is'),
    ('## Upload, location, city list and the local database (`tvl_ios/network`)',
     '## Upload, location, city list and the local database (`tvl_ios/network/services/`, `stores/`)'),
]


SOURCE_EXTENSIONS = (".h", ".cpp")
TEXT_EXTENSIONS = (".h", ".cpp", ".cc", ".c", ".hpp", ".md", ".txt", ".cmake", ".py", ".sh",
                   ".json", ".yml", ".yaml", ".in", ".html", ".script", ".cfg", ".toml")
TEXT_NAMES = ("CMakeLists.txt", "README", "README.md", "setup", "test", "bench", "fuzz", "run",
              "Makefile", ".clang-format", ".gitignore")
# A path character on either side means a longer, different path.
PATH_CHAR = r"[\w./+-]"


def git(repo, *args, capture=False):
    result = subprocess.run(["git", "-C", repo, *args], check=True, text=True,
                            stdout=subprocess.PIPE if capture else None)
    return result.stdout if capture else None


def tree_files(repo):
    listed = git(repo, "ls-files", "-z", "--cached", "--others", "--exclude-standard",
                 capture=True)
    return sorted({f for f in listed.split("\0") if f and os.path.isfile(os.path.join(repo, f))})


def stem_of(path):
    base, ext = os.path.splitext(path)
    return base if ext in SOURCE_EXTENSIONS else None


def owner_stem(stem):
    """The listed stem a file stem belongs to: itself, or Owner for "Owner+Part" files."""
    if stem in STEMS:
        return stem
    owner = stem.split("+")[0]
    return owner if "+" in stem and owner in STEMS else None


def planned_moves(files):
    """(old path, new path) for every file still at an old place."""
    moves = []
    for f in files:
        stem = stem_of(f)
        owner = owner_stem(stem) if stem is not None else None
        if owner is not None:
            moves.append((f, f"{STEMS[owner]}/{os.path.basename(f)}"))
            continue
        for old, new in FOLDERS.items():
            if f.startswith(old + "/"):
                moves.append((f, new + f[len(old):]))
                break
    return moves


def build_rewrites():
    """Regexes from old mentions to new ones, longest first."""
    rules = []
    for old, new_dir in STEMS.items():
        new = f"{new_dir}/{os.path.basename(old)}"
        # The stem, and its category files (Stem+Part), followed by .h or .cpp.
        rules.append((old, re.compile(rf"(?<!{PATH_CHAR}){re.escape(old)}(?=(\+[\w]+)?\.(h|cpp)\b)"),
                      new))
    for old, new in FOLDERS.items():
        rules.append((old, re.compile(rf"(?<!{PATH_CHAR}){re.escape(old)}(?=/|(?!{PATH_CHAR}))"),
                      new))
    for old, new in NAMES.items():
        rules.append((old, re.compile(rf"(?<![\w]){re.escape(old)}(?![\w])"), new))
    rules.sort(key=lambda r: -len(r[0]))
    return rules


def is_text(repo, f):
    name = os.path.basename(f)
    if not (f.endswith(TEXT_EXTENSIONS) or name in TEXT_NAMES or f.startswith("scripts/")):
        return False
    try:
        with open(os.path.join(repo, f), "rb") as handle:
            return b"\0" not in handle.read(8192)
    except OSError:
        return False


INCLUDE = re.compile(r'#include "([^"]+)"')


def sort_include_blocks(path, text, touched_lines):
    """Sorts each block of quoted includes that holds a rewritten line, as clang-format does
    (case-sensitive, the file's own header first)."""
    lines = text.split("\n")
    own = os.path.splitext(os.path.basename(path))[0] + ".h"
    i = 0
    while i < len(lines):
        if not INCLUDE.match(lines[i]):
            i += 1
            continue
        j = i
        while j < len(lines) and INCLUDE.match(lines[j]):
            j += 1
        if any(k in touched_lines for k in range(i, j)):
            block = lines[i:j]
            block.sort(key=lambda line: (os.path.basename(INCLUDE.match(line).group(1)) != own
                                         or not path.endswith(".cpp"),
                                         INCLUDE.match(line).group(1)))
            lines[i:j] = block
        i = j
    return "\n".join(lines)


def rewrite(repo, files, rules):
    changed = []
    for f in files:
        if not is_text(repo, f):
            continue
        path = os.path.join(repo, f)
        with open(path, encoding="utf-8", errors="surrogateescape") as handle:
            text = handle.read()
        new_lines = text.split("\n")
        touched = set()
        for n, line in enumerate(new_lines):
            changed_line = line
            for _, pattern, new in rules:
                changed_line = pattern.sub(new, changed_line)
            if changed_line != line:
                new_lines[n] = changed_line
                touched.add(n)
        new_text = "\n".join(new_lines)
        if f.endswith(SOURCE_EXTENSIONS) and touched:
            new_text = sort_include_blocks(f, new_text, touched)
        if new_text != text:
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as handle:
                handle.write(new_text)
            changed.append(f)
    return changed


def edit_docs(repo):
    path = os.path.join(repo, "docs/architecture.md")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    for old, new in DOC_EDITS:
        if old in text and new not in text:
            text = text.replace(old, new, 1)
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    moves = planned_moves(tree_files(repo))
    tracked = set(git(repo, "ls-files", "-z", capture=True).split("\0"))
    for old, new in moves:
        if os.path.exists(os.path.join(repo, new)):
            sys.exit(f"move_folders: both {old} and {new} exist; merge them by hand first")
        os.makedirs(os.path.dirname(os.path.join(repo, new)), exist_ok=True)
        if old in tracked:
            git(repo, "mv", old, new)
        else:
            os.rename(os.path.join(repo, old), os.path.join(repo, new))
    changed = rewrite(repo, tree_files(repo), build_rewrites())
    edit_docs(repo)
    # Folders left empty by the moves.
    for old in sorted({os.path.dirname(o) for o, _ in moves}, key=len, reverse=True):
        path = os.path.join(repo, old)
        if os.path.isdir(path) and not os.listdir(path):
            os.rmdir(path)
    print(f"move_folders: moved {len(moves)} files, rewrote {len(changed)} files")
    for old, new in moves:
        print(f"  {old} -> {new}")


if __name__ == "__main__":
    main()
