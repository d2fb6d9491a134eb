"""The include directives of a source file, read as the preprocessor reads them.

Before it looks for directives the preprocessor drops a leading byte-order mark, joins each line
ending in a backslash (spaces may follow it) to the next, and turns each comment into a space.
A directive is a line whose first token is # (or its digraph %:); spaces and comments may stand
before the #, between it and the directive's name, and before the file's name. Strings,
character literals and raw strings hide what they hold. #include_next and #import include a
file as #include does.
"""
import bisect
import re
from typing import NamedTuple, Optional

NAMES = ("include", "include_next", "import")
SPLICE = re.compile(r"\\[ \t]*\n")
TOKEN = re.compile(
    r"""(?P<newline>\n)
      | (?P<space>[ \t\f\v]+)
      | (?P<block>/\*.*?(?:\*/|\Z))
      | (?P<comment>//[^\n]*)
      | (?P<hash>\#|%:)
      | (?P<raw>(?:u8|u|U|L)?R"(?P<delimiter>[^ ()\\\t\v\f\n"]{0,16})\()
      | (?P<literal>(?:u8|u|U|L)?(?:"(?:[^"\\\n]|\\.)*"?|'(?:[^'\\\n]|\\.)*'?))
      | (?P<number>\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*)
      | (?P<word>[A-Za-z_][A-Za-z_0-9]*)
      | (?P<other>[^\n \t\f\v/\#%"'A-Za-z_0-9.]+|.)""",
    re.X | re.S)
HEADER_NAME = re.compile(r'"([^"\n]*)"|<([^>\n]*)>')


class Include(NamedTuple):
    line: int  # the line of its #
    name: Optional[str]  # the file named, None when a macro names it
    quoted: bool
    written: str  # what follows the directive's name, for one a macro names


def read_includes(text):
    """Each include directive of `text`, in order."""
    if text.startswith("\ufeff"):
        text = text[1:]
    text, joins = spliced(text.replace("\r\n", "\n").replace("\r", "\n"))
    found, at_line_start, pos = [], True, 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        kind, pos = m.lastgroup, m.end()
        if kind == "newline":
            at_line_start = True
            continue
        if kind in ("space", "block", "comment"):
            continue
        if kind == "hash" and at_line_start:
            directive, pos = include_after_hash(text, pos)
            if directive:
                name, quoted, written = directive
                line = 1 + text.count("\n", 0, m.start()) + bisect.bisect_right(joins, m.start())
                found.append(Include(line, name, quoted, written))
        elif kind == "raw":
            end = text.find(")" + m.group("delimiter") + '"', pos)
            pos = len(text) if end < 0 else end + len(m.group("delimiter")) + 2
        at_line_start = False
    return found


def spliced(text):
    """`text` with its lines ending in a backslash joined, and where each join is in it."""
    pieces, joins, start, length = [], [], 0, 0
    for m in SPLICE.finditer(text):
        pieces.append(text[start:m.start()])
        length += m.start() - start
        joins.append(length)
        start = m.end()
    pieces.append(text[start:])
    return "".join(pieces), joins


def skip_blanks(text, pos):
    """The position after the spaces and comments at `pos` that end no line."""
    while True:
        m = TOKEN.match(text, pos)
        if not m or m.lastgroup not in ("space", "block"):
            return pos
        pos = m.end()


def include_after_hash(text, pos):
    """((file name or None, quoted, what is written), position after it) for an include
    directive whose # ends at `pos`; (None, `pos`) for any other directive."""
    pos = skip_blanks(text, pos)
    m = TOKEN.match(text, pos)
    if not m or m.lastgroup != "word" or m.group() not in NAMES:
        return None, pos
    pos = skip_blanks(text, m.end())
    header = HEADER_NAME.match(text, pos)
    if header:
        quoted, angled = header.groups()
        return ((quoted if quoted is not None else angled), quoted is not None,
                header.group()), header.end()
    end = text.find("\n", pos)
    end = len(text) if end < 0 else end
    return (None, False, text[pos:end].strip()), pos
