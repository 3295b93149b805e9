#!/usr/bin/env bash
# Every link in the README and in docs/ leads somewhere: a relative link to a file or folder that
# exists, and one with a #part to a heading of that page (the anchor a Markdown renderer makes of
# it: lower case, punctuation dropped, spaces as dashes, a repeated heading numbered -1, -2 ...) or
# to an anchor of its own (`<a id="part">`). Links to other sites are left alone. A page named
# with its #part in what the program and the scripts print (src/, scripts/, .ci/: a box pointing
# at an entry of docs/troubleshooting.md, say) is held to the same rule. The list at the top of
# docs/troubleshooting.md, before its first section, links each of its entries ("### " headings),
# so that none is found only by reading the page through. TOP (default: this source tree) is the
# tree to check; without it, the check is first tried on trees of its own.
set -euo pipefail

check() {  # TOP
python3 - "$1" <<'EOF'
import os, re, sys

top = sys.argv[1]
pages = [os.path.join(top, "README.md")]
pages += sorted(os.path.join(top, "docs", n) for n in os.listdir(os.path.join(top, "docs")) if n.endswith(".md"))

def text_only(lines):
    """The lines outside fenced code, with inline code taken out."""
    fenced = False
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if not fenced:
            yield number, re.sub(r"`[^`]*`", "", line)

# The anchors of the page at PATH: those its headings make (a heading's inline code counts as its
# text), and those it sets itself with an id.
def anchors(path):
    found, seen = set(), {}
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            if fenced:
                continue
            found.update(re.findall(r"<a\s[^>]*\b(?:id|name)=\"([^\"]+)\"", line))
            m = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
            if not m:
                continue
            slug = re.sub(r"[^\w\- ]", "", m.group(1).strip().lower()).replace(" ", "-")
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else f"{slug}-{n}")
    return found

broken, checked = [], 0

def check(where, file, part):
    global checked
    checked += 1
    if not os.path.exists(file):
        broken.append(f"{where}: no such file")
    elif part and not file.endswith(".md"):
        broken.append(f"{where}: a #part on a page that is no Markdown page")
    elif part and part not in anchors(file):
        broken.append(f"{where}: no heading or anchor makes #{part}")

link = re.compile(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)|<img[^>]*\ssrc=\"([^\"]+)\"")
for page in pages:
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in text_only(lines):
        for m in link.finditer(line):
            target = m.group(1) or m.group(2)
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue  # another site, or mail
            path, _, part = target.partition("#")
            file = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            check(f"{os.path.relpath(page, top)}:{number}: {target}", file, part)

# A page with its #part in the program's and the scripts' own words: "docs/NAME.md#part" or
# "README.md#part" from the top of the tree, or a bare "NAME.md#part" of docs/.
named = re.compile(r"(?<![\w./-])((?:docs/)?[\w.-]+\.md)#([\w-]+)")
for folder in ("src", "scripts", ".ci"):
    for root, dirs, files in os.walk(os.path.join(top, folder)):
        dirs.sort()
        for name in sorted(files):
            source = os.path.join(root, name)
            try:
                with open(source, encoding="utf-8") as f:
                    lines = f.read().splitlines()
            except (UnicodeDecodeError, OSError):
                continue  # no text
            for number, line in enumerate(lines, 1):
                for m in named.finditer(line):
                    path, part = m.group(1), m.group(2)
                    file = os.path.join(top, path)
                    if "/" not in path and not os.path.exists(file):
                        file = os.path.join(top, "docs", path)
                    check(f"{os.path.relpath(source, top)}:{number}: {path}#{part}", file, part)

# Each entry of the troubleshooting page in the list at its top.
help_page = os.path.join(top, "docs", "troubleshooting.md")
if os.path.exists(help_page):
    with open(help_page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    listed, seen, fenced, at_top = set(), {}, False, True
    for number, line in enumerate(lines, 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            continue
        if line.startswith("## "):
            at_top = False
        if at_top:
            listed.update(re.findall(r"\]\(#([^)\s]+)\)", line))
        m = re.match(r"(#{1,6})\s+(.*?)\s*#*\s*$", line)
        if not m:
            continue
        slug = re.sub(r"[^\w\- ]", "", m.group(2).strip().lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        slug = slug if n == 0 else f"{slug}-{n}"
        if m.group(1) != "###":
            continue
        checked += 1
        if slug not in listed:
            broken.append(f"docs/troubleshooting.md:{number}: the list at its top has no link to #{slug}")

for b in broken:
    print(b)
if broken:
    print(f"FAILED: {len(broken)} of {checked} links lead nowhere or entries are not listed")
    sys.exit(1)
if checked == 0:
    sys.exit("no link found: the pages were not read")
print(f"{checked} links in {len(pages)} pages and the sources lead where they say, and the troubleshooting page"
      " lists each of its entries")
EOF
}

if [ $# -gt 0 ]; then
  check "$1"
  exit
fi

# The check itself, on trees of its own: one page and one entry, the file a case writes beside
# them, and whether the check passes or names the link that leads nowhere.
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
failed=0
case_tree() {  # NAME FILE TEXT EXPECT ("passes", or the words the check must print)
  local tree=$work/$1 out status=0
  mkdir -p "$tree/docs" "$(dirname -- "$tree/$2")"
  printf '# Help\n\n[Help](docs/help.md#an-entry)\n' >"$tree/README.md"
  printf '# Help\n\n### An entry\n\nWhat to do.\n' >"$tree/docs/help.md"
  printf '%s\n' "$3" >>"$tree/$2"
  out=$(check "$tree" 2>&1) || status=$?
  if [ "$4" = passes ]; then
    [ "$status" -eq 0 ] || { echo "FAILED: $1: the check fails: $out" >&2; failed=1; }
  elif [ "$status" -eq 0 ] || [[ $out != *"$4"* ]]; then
    echo "FAILED: $1: status $status, no \"$4\" in: $out" >&2
    failed=1
  fi
}
case_tree heading-anchor README.md '[Entry](docs/help.md#an-entry)' passes
case_tree no-such-heading README.md '[Entry](docs/help.md#gone)' "README.md:4: docs/help.md#gone: no heading or anchor makes #gone"
case_tree anchor-of-its-own docs/help.md '<a id="its-own"></a>
[Back](help.md#its-own)' passes
case_tree no-such-file README.md '[Entry](docs/none.md)' "no such file"
case_tree box-to-an-entry src/platform/Box.cpp '  Say("see docs/help.md#an-entry");' passes
case_tree box-to-no-entry src/platform/Box.cpp '  Say("see docs/help.md#gone");' \
  "src/platform/Box.cpp:1: docs/help.md#gone: no heading or anchor makes #gone"
case_tree script-to-no-entry scripts/run 'echo "see help.md#gone" >&2' "scripts/run:1: help.md#gone"
case_tree script-to-no-page .ci/run 'echo "see docs/none.md#an-entry"' "docs/none.md#an-entry: no such file"
case_tree top-readme src/main.cpp '// README.md#help' passes
case_tree entries-listed docs/troubleshooting.md '# Troubleshooting

- [Boxes](#boxes): [an entry](#an-entry), [another](#another-entry)

## Boxes

### An entry

### Another entry' passes
case_tree entry-not-listed docs/troubleshooting.md '# Troubleshooting

- [Boxes](#boxes): [an entry](#an-entry)

## Boxes

### An entry

### Another entry' "docs/troubleshooting.md:9: the list at its top has no link to #another-entry"
[ "$failed" -eq 0 ] || exit 1

check "$(cd -- "$(dirname -- "$0")/../.." && pwd)"
