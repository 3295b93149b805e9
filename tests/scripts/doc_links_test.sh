#!/usr/bin/env bash
# Every link in the README and in docs/ leads somewhere: a relative link to a file or folder that
# exists, and one with a #part to a heading of that page (the anchor a Markdown renderer makes of
# it: lower case, punctuation dropped, spaces as dashes, a repeated heading numbered -1, -2 ...).
# Links to other sites are left alone. TOP (default: this source tree) is the tree to check.
set -euo pipefail
top=${1:-$(cd -- "$(dirname -- "$0")/../.." && pwd)}
python3 - "$top" <<'EOF'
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

# The anchors the headings of the page at PATH make (a heading's inline code counts as its text).
def anchors(path):
    found, seen = set(), {}
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.lstrip().startswith("```"):
                fenced = not fenced
                continue
            m = None if fenced else re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
            if not m:
                continue
            slug = re.sub(r"[^\w\- ]", "", m.group(1).strip().lower()).replace(" ", "-")
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else f"{slug}-{n}")
    return found

link = re.compile(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)|<img[^>]*\ssrc=\"([^\"]+)\"")
broken, checked = [], 0
for page in pages:
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, line in text_only(lines):
        for m in link.finditer(line):
            target = m.group(1) or m.group(2)
            if re.match(r"[a-z][a-z0-9+.-]*:", target):
                continue  # another site, or mail
            checked += 1
            where = f"{os.path.relpath(page, top)}:{number}: {target}"
            path, _, part = target.partition("#")
            file = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            if not os.path.exists(file):
                broken.append(f"{where}: no such file")
            elif part and not file.endswith(".md"):
                broken.append(f"{where}: a #part on a page that is no Markdown page")
            elif part and part not in anchors(file):
                broken.append(f"{where}: no heading makes #{part}")
for b in broken:
    print(b)
if broken:
    print(f"FAILED: {len(broken)} of {checked} links lead nowhere")
    sys.exit(1)
if checked == 0:
    sys.exit("no link found: the pages were not read")
print(f"{checked} links in {len(pages)} pages lead where they say")
EOF
