"""What the game's source names: data files in string literals and the kinds of its object table.
The generator refuses to finish while the source names a file or a kind the sample set lacks."""
import os
import re

FILE_LITERAL = re.compile(r'"((?:img|SE|voice|BGM|stage)[/\\][^"%*]+?\.(?:png|wav|ogg|bin|bml|tga)|[A-Za-z0-9_]+\.lfd)"')
# A name built with printf, such as "img/stageselect/world%02d.png": the manifests must hold at
# least one file it can make.
FORMAT_LITERAL = re.compile(r'"((?:img|SE|voice|BGM|stage)[/\\][^"*]*%[^"*]*?\.(?:png|wav|ogg|bin|bml|tga))"')
KIND_ROW = re.compile(r"\{\s*(\d+)\s*,\s*&Make(?:Boss)?<")


def _sources(src_root):
    for folder, _, files in sorted(os.walk(src_root)):
        for f in sorted(files):
            if f.endswith((".cpp", ".h")):
                yield os.path.join(folder, f)


def named_files(src_root):
    """{file name: first source file naming it}."""
    out = {}
    for path in _sources(src_root):
        with open(path, encoding="utf-8", errors="replace") as fh:
            for m in FILE_LITERAL.finditer(fh.read()):
                out.setdefault(m.group(1).replace("\\", "/"), os.path.relpath(path, src_root))
    return out


def named_formats(src_root):
    """{regular expression of a printf-built name: first source file naming it}."""
    out = {}
    for path in _sources(src_root):
        with open(path, encoding="utf-8", errors="replace") as fh:
            for m in FORMAT_LITERAL.finditer(fh.read()):
                pattern = re.escape(m.group(1).replace("\\", "/"))
                pattern = re.sub(r"%0?(\d*)d", lambda g: r"\d{%s}" % g.group(1) if g.group(1) else r"\d+", pattern)
                out.setdefault(pattern, os.path.relpath(path, src_root))
    return out


def kinds(src_root):
    found = set()
    for path in _sources(src_root):
        with open(path, encoding="utf-8", errors="replace") as fh:
            found.update(int(k) for k in KIND_ROW.findall(fh.read()))
    return found


def source_characters(src_root):
    """Every non-ASCII character of the source: whatever the code draws must be in the fonts."""
    chars = set()
    for path in _sources(src_root):
        with open(path, encoding="utf-8", errors="replace") as fh:
            chars.update(ch for ch in fh.read() if ord(ch) > 0x7F)
    return chars
