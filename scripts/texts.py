#!/usr/bin/env python3
"""Turns the game's texts (texts/*.txt, UTF-8) into CP932 tables compiled into the game.

  texts.py generate --texts DIR --out DIR
      Checks every text file and writes, for each table T, OUT/texts/T.h and OUT/texts/T.cpp,
      plus OUT/texts/Text.h. Fails (exit 1, "file:line: message" on stderr) on a malformed file,
      a text with more lines than allowed, a line wider than a declared width, or a character
      that CP932 cannot encode.
  texts.py check --texts DIR --src DIR [--stamp FILE]
      Scans the sources for texts::Table::key and fails on a key no text file has, and on a key
      (or a table looked up by id) that no source uses. Writes the stamp file when all is well.

The file format is described in texts/README.md.
"""

import argparse
import os
import re
import sys

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
CXX_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
}
# Names the generated code itself uses inside a table's namespace.
RESERVED_KEYS = {"Find", "Text"}
MAX_ID = 9999


class TextError(Exception):
    pass


class Entry:
    def __init__(self, key, line, max_lines, width):
        self.key = key
        self.line = line  # line of the "==" header, for messages
        self.max_lines = max_lines
        self.width = width  # widest line allowed per language (None: no limit)
        self.lines = {"en": [], "jp": []}
        self.where = {"en": [], "jp": []}  # file line of each text line


class Table:
    def __init__(self, name, path):
        self.name = name
        self.path = path
        self.max_lines = 3
        self.join = "\n\n"
        self.width = {"en": None, "jp": None}
        self.exact = False  # True: every text has exactly its line count, not at most
        self.entries = []
        self.numeric = None  # True for tables looked up by id, False for named keys


def fail(path, line, message):
    raise TextError(f"{path}:{line}: {message}")


def parse_int(path, line, text, what):
    if not re.fullmatch(r"[0-9]+", text):
        fail(path, line, f"{what} must be a whole number, not '{text}'")
    return int(text)


def parse_table(path):
    name = os.path.splitext(os.path.basename(path))[0]
    if not IDENT.match(name) or name in CXX_KEYWORDS or name == "Text":
        fail(path, 1, f"the file name '{name}' is not usable as a C++ name")
    table = Table(name, path)
    try:
        with open(path, "rb") as f:
            raw = f.read()
        source = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        line = raw[: e.start].count(b"\n") + 1
        fail(path, line, "the file is not UTF-8")
    if source.startswith("\ufeff"):
        source = source[1:]
    entry = None
    seen = {}
    for number, text in enumerate(source.split("\n"), start=1):
        text = text.rstrip("\r")
        stripped = text.strip()
        if not stripped or stripped.startswith("#"):
            continue
        if stripped.startswith("@"):
            if entry is not None:
                fail(path, number, "settings (@...) belong before the first entry")
            words = stripped.split()
            if words[0] == "@lines" and len(words) == 2:
                table.max_lines = parse_int(path, number, words[1], "@lines")
                if table.max_lines < 1:
                    fail(path, number, "@lines must be at least 1")
            elif words[0] == "@join" and len(words) == 2 and words[1] in ("\\n", "\\n\\n"):
                table.join = words[1].replace("\\n", "\n")
            elif words[0] == "@width" and len(words) == 3 and words[1] in ("en", "jp"):
                table.width[words[1]] = parse_int(path, number, words[2], "@width")
            elif words[0] == "@exact" and len(words) == 1:
                table.exact = True
            else:
                fail(path, number, f"unknown setting '{stripped}' "
                     "(@lines N, @exact, @join \\n or \\n\\n, @width en|jp N)")
            continue
        if stripped.startswith("=="):
            words = stripped[2:].split()
            if not words:
                fail(path, number, "an entry needs a key after '=='")
            key = words[0]
            max_lines = {"en": table.max_lines, "jp": table.max_lines}
            width = dict(table.width)
            for option in words[1:]:
                name, _, value = option.partition("=")
                if name not in ("lines", "width") or not value:
                    fail(path, number, f"unknown entry option '{option}' (lines=N, lines=EN/JP, width=N, width=EN/JP)")
                counts = value.split("/")
                if len(counts) > 2:
                    fail(path, number, f"{name}= takes N or EN/JP, not '{value}'")
                target = max_lines if name == "lines" else width
                target["en"] = parse_int(path, number, counts[0], name + "=")
                target["jp"] = parse_int(path, number, counts[-1], name + "=")
                if name == "lines" and min(max_lines.values()) < 1:
                    fail(path, number, "lines= must be at least 1")
            numeric = bool(re.fullmatch(r"[0-9]+", key))
            if numeric:
                if int(key) > MAX_ID:
                    fail(path, number, f"id {key} is above {MAX_ID}")
                key = str(int(key))
            elif not IDENT.match(key) or key in CXX_KEYWORDS or key in RESERVED_KEYS:
                fail(path, number, f"'{key}' is neither a number nor a usable C++ name")
            if table.numeric is None:
                table.numeric = numeric
            elif table.numeric != numeric:
                fail(path, number, "a table keys its texts either all by number or all by name")
            if key in seen:
                fail(path, number, f"key '{key}' already used on line {seen[key]}")
            seen[key] = number
            if entry is not None:
                finish_entry(table, entry)
            entry = Entry(key, number, max_lines, width)
            continue
        if entry is None:
            fail(path, number, "text before the first '== key' line")
        if stripped.startswith(("en:", "jp:")):
            language = stripped[:2]
            body = text.lstrip()[3:]
            if body.startswith(" "):
                body = body[1:]
            body = body.rstrip()
            check_line(table, entry, language, body, number)
            entry.lines[language].append(body)
            entry.where[language].append(number)
            continue
        fail(path, number, f"expected 'en:', 'jp:', '== key', a setting or a comment: '{stripped}'")
    if entry is not None:
        finish_entry(table, entry)
    if table.numeric is None:
        table.numeric = False
    return table


def check_line(table, entry, language, body, number):
    path = table.path
    if "\t" in body:
        fail(path, number, "a tab in a text (the fonts have no tab)")
    for ch in body:
        try:
            ch.encode("cp932")
        except UnicodeEncodeError:
            fail(path, number, f"'{ch}' (U+{ord(ch):04X}) is not in CP932, so no font can show it")
    width = entry.width[language]
    if width is not None:
        used = len(body.encode("cp932"))
        if used > width:
            fail(path, number, f"{language} line is {used} wide, more than the {width} allowed here")
    if len(entry.lines[language]) >= entry.max_lines[language]:
        fail(path, number, f"{language} text of '{entry.key}' has more than {entry.max_lines[language]} lines")


def finish_entry(table, entry):
    for language in ("en", "jp"):
        if not entry.lines[language]:
            fail(table.path, entry.line, f"'{entry.key}' has no {language} text")
        if table.exact and len(entry.lines[language]) != entry.max_lines[language]:
            fail(table.path, entry.line, f"{language} text of '{entry.key}' has {len(entry.lines[language])} lines, "
                 f"not exactly {entry.max_lines[language]}")
    table.entries.append(entry)


def load_tables(texts_dir):
    tables = []
    if not os.path.isdir(texts_dir):
        return tables
    for name in sorted(os.listdir(texts_dir)):
        if name.endswith(".txt"):
            tables.append(parse_table(os.path.join(texts_dir, name)))
    return tables


def cxx_string(data):
    out = ['"']
    for byte in data:
        ch = chr(byte)
        if ch == '"' or ch == "\\":
            out.append("\\" + ch)
        elif ch == "\n":
            out.append("\\n")
        elif 0x20 <= byte < 0x7F and ch != "?":
            out.append(ch)
        else:
            out.append(f"\\{byte:03o}")  # three octal digits never run into the next character
    out.append('"')
    return "".join(out)


TEXT_H = """#pragma once
// Generated by scripts/texts.py from texts/*.txt: do not edit.
namespace texts {

// One text in both languages, as CP932 bytes with its lines already joined by the table's
// separator ("\\n\\n" for talk lines, "\\n" for signs and achievements).
struct Text {
  const char* en;
  const char* jp;
  int enLines;
  int jpLines;
};

// The text of the language setting: 2 is English, every other value Japanese.
inline const char* InLanguage(const Text& text, int language) { return language == 2 ? text.en : text.jp; }

}  // namespace texts
"""


def write_if_changed(path, content):
    try:
        with open(path, "r", encoding="ascii") as f:
            if f.read() == content:
                return
    except OSError:
        pass
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(content)


def generate(tables, out_dir):
    target = os.path.join(out_dir, "texts")
    os.makedirs(target, exist_ok=True)
    write_if_changed(os.path.join(target, "Text.h"), TEXT_H)
    # Every table header compiled once on its own, and a source for the library even before the
    # first table exists.
    every = ["// Generated by scripts/texts.py: do not edit.", '#include "texts/Text.h"']
    every += [f'#include "texts/{t.name}.h"' for t in tables]
    write_if_changed(os.path.join(target, "TextTables.cpp"), "\n".join(every) + "\n")
    for table in tables:
        rel = os.path.basename(table.path)
        header = ["#pragma once", f"// Generated by scripts/texts.py from texts/{rel}: do not edit.",
                  '#include "texts/Text.h"', "", f"namespace texts::{table.name} {{", ""]
        source = [f"// Generated by scripts/texts.py from texts/{rel}: do not edit.",
                  f'#include "texts/{table.name}.h"', "", f"namespace texts::{table.name} {{", ""]
        names = []
        for entry in table.entries:
            name = f"id{entry.key}" if table.numeric else entry.key
            names.append((entry, name))
            en = table.join.join(entry.lines["en"]).encode("cp932")
            jp = table.join.join(entry.lines["jp"]).encode("cp932")
            if not table.numeric:
                header.append(f"extern const Text {name};")
                source.append(f"const Text {name}{{{cxx_string(en)}, {cxx_string(jp)}, "
                              f"{len(entry.lines['en'])}, {len(entry.lines['jp'])}}};")
            else:
                source.append(f"static const Text {name}{{{cxx_string(en)}, {cxx_string(jp)}, "
                              f"{len(entry.lines['en'])}, {len(entry.lines['jp'])}}};")
        if table.numeric:
            top = max((int(e.key) for e in table.entries), default=-1)
            slots = ["nullptr"] * (top + 1)
            for entry, name in names:
                slots[int(entry.key)] = f"&{name}"
            header.append("// The text of an id, or nullptr for an id without one (any id is safe to ask).")
            header.append("const Text* Find(int id);")
            source.append("")
            source.append(f"static const Text* const kById[{max(top + 1, 1)}] = {{{', '.join(slots) or 'nullptr'}}};")
            source.append("")
            source.append("const Text* Find(int id) {")
            source.append(f"  if (id < 0 || id > {top}) return nullptr;")
            source.append("  return kById[id];")
            source.append("}")
        header += ["", f"}}  // namespace texts::{table.name}", ""]
        source += ["", f"}}  // namespace texts::{table.name}", ""]
        write_if_changed(os.path.join(target, f"{table.name}.h"), "\n".join(header))
        write_if_changed(os.path.join(target, f"{table.name}.cpp"), "\n".join(source))


USE = re.compile(r"\btexts::([A-Za-z_][A-Za-z0-9_]*)::([A-Za-z_][A-Za-z0-9_]*)")


def source_files(src_dir):
    for root, dirs, files in os.walk(src_dir):
        dirs.sort()
        for name in sorted(files):
            if name.endswith((".h", ".hpp", ".cpp", ".cc", ".inc")):
                yield os.path.join(root, name)


def check_uses(tables, src_dir):
    by_name = {t.name: t for t in tables}
    used = {t.name: set() for t in tables}
    errors = []
    for path in source_files(src_dir):
        with open(path, "r", encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, start=1):
                for match in USE.finditer(text):
                    table_name, key = match.group(1), match.group(2)
                    table = by_name.get(table_name)
                    if table is None:
                        errors.append(f"{path}:{number}: texts::{table_name}::{key}: there is no "
                                      f"texts/{table_name}.txt")
                        continue
                    if table.numeric:
                        if key != "Find":
                            errors.append(f"{path}:{number}: texts::{table_name} is looked up by id: "
                                          f"use texts::{table_name}::Find(id)")
                        used[table_name].add(key)
                        continue
                    if key not in {e.key for e in table.entries}:
                        errors.append(f"{path}:{number}: texts::{table_name}::{key}: no such key in "
                                      f"{table.path}")
                        continue
                    used[table_name].add(key)
    for table in tables:
        if table.numeric:
            if "Find" not in used[table.name]:
                errors.append(f"{table.path}:1: no source looks up texts::{table.name}::Find")
            continue
        for entry in table.entries:
            if entry.key not in used[table.name]:
                errors.append(f"{table.path}:{entry.line}: key '{entry.key}' is used by no source "
                              f"(write texts::{table.name}::{entry.key} where it is drawn)")
    if errors:
        raise TextError("\n".join(errors))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("command", choices=["generate", "check"])
    parser.add_argument("--texts", required=True)
    parser.add_argument("--out")
    parser.add_argument("--src")
    parser.add_argument("--stamp")
    args = parser.parse_args(argv)
    try:
        tables = load_tables(args.texts)
        if args.command == "generate":
            if not args.out:
                parser.error("generate needs --out")
            generate(tables, args.out)
        else:
            if not args.src:
                parser.error("check needs --src")
            check_uses(tables, args.src)
            if args.stamp:
                with open(args.stamp, "w", encoding="ascii") as f:
                    f.write("texts checked\n")
    except TextError as e:
        print(f"{e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
