"""The lines of a C++ source as its preprocessor reads them, for the scripts that check sources
(scripts/check-layers, .ci/clang-syntax).

A line that ends in a backslash goes on in the next; each comment stands for one space, so a
directive may follow a comment on its line (`/* ... */ #include <x>`), and a block comment over
several lines makes them one (a directive with such a comment after it ends where the comment
does). What is left is read as tokens only far enough to know where a literal starts and ends, so
that a quote, a brace or a comment's opening inside one counts for nothing.
"""

import bisect
import re

_token = re.compile(r"""
    (?P<newline>\n)
  | (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
  | (?P<raw>(?:u8|u|U|L)?R"(?P<delimiter>[^()\\\s"]{0,16})\(.*?(?:\)(?P=delimiter)"|\Z))
  | (?P<literal>(?:u8|u|U|L)?(?P<quote>["'])(?:\\.|[^\\\n])*?(?:(?P=quote)|(?=\n)|\Z))
  | (?:[A-Za-z_][A-Za-z0-9_]*(?!["'])|\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*
       |[^\n/"'A-Za-z_0-9]|/(?![/*]))+
  | .""", re.X | re.S)


class Line:
    """A line as the preprocessor reads it: `number` is the line of the file it starts on (of its
    first character that is not blank, where it has one), `text` is what it holds with each comment
    a space, `bare` the same with each literal emptied (`""`, `''`), and `literals` the literals
    themselves as written, in order (the n-th emptied one of `bare` is `literals[n]`)."""

    def __init__(self, number, text, bare, literals=()):
        self.number, self.text, self.bare, self.literals = number, text, bare, list(literals)

    @property
    def directive(self):
        return self.text.lstrip().startswith("#")

    def __repr__(self):
        return f"Line({self.number}, {self.text!r})"


class Comment:
    """A comment: the line it starts on, whether it starts its line, and its text (`//` or `/*` on)."""

    def __init__(self, number, first, text):
        self.number, self.first, self.text = number, first, text


def read(text):
    """(lines, comments) of the source TEXT."""
    text = text.replace("\r\n", "\n")
    # Backslash and newline are taken out first; a position in what is left finds its line through
    # the splices before it and the newlines before those.
    pieces = text.split("\\\n")
    s = "".join(pieces)
    splices, at = [], 0  # where each splice was, in what is left
    for piece in pieces[:-1]:
        at += len(piece)
        splices.append(at)
    newlines = [m.start() for m in re.finditer("\n", text)]

    def number(position):
        original = position + 2 * bisect.bisect_right(splices, position)
        return bisect.bisect_left(newlines, original) + 1

    lines, comments = [], []
    held, bare, literals, first, start = [], [], [], None, 0  # the line being read, where it starts

    def end_line():
        lines.append(Line(number(first if first is not None else start), "".join(held), "".join(bare), literals))

    for m in _token.finditer(s):
        piece, kind = m.group(), m.lastgroup
        if kind == "newline":
            end_line()
            held, bare, literals, first, start = [], [], [], None, m.end()
            continue
        if kind == "comment":
            comments.append(Comment(number(m.start()), m.start() == 0 or s[m.start() - 1] == "\n", piece))
            piece = empty = " "
        elif kind == "raw":
            empty = piece[:piece.index('"')] + '""'
            literals.append(piece)
        elif kind == "literal":
            quote = m.group("quote")
            empty = piece[:piece.index(quote)] + quote * 2
            literals.append(piece)
        else:
            empty = piece
        if first is None and not piece.isspace():
            first = m.start() + len(piece) - len(piece.lstrip())
        held.append(piece)
        bare.append(empty)
    if held:
        end_line()
    return lines, comments


def first_code(text):
    """The first line of TEXT that is neither blank nor comment, its comments taken out and its
    blanks made one space ("" where it has none)."""
    for line in read(text)[0]:
        if line.text.strip():
            return " ".join(line.text.split())
    return ""
