#!/usr/bin/python3
"""Writes the sample data set: every file the game loads, made from the manifests in manifest/.

    /usr/bin/python3 scripts/sampledata/generate.py OUT_DIR
    /usr/bin/python3 scripts/sampledata/generate.py --check     # only compare the manifests with src/,
                                                                # and check the pictures

Byte-identical output on every run: no time stamps, fixed seeds, one font file from one package.
"""
import sys

sys.dont_write_bytecode = True  # the source tree stays clean when the build runs this

import argparse  # noqa: E402
import concurrent.futures  # noqa: E402
import fnmatch  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402
import tempfile  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from sampledata import config  # noqa: E402
from sampledata.lib import art, checks, importgraph, lfd, lzss, names, pack, stagefiles, synth, wav  # noqa: E402
from sampledata.manifest import fonts, images, layout, music, sounds, stages  # noqa: E402

ARCHIVES = ("datae.bin", "data2.bin", "data.bin")


def fail(message):
    sys.exit(f"sample data: {message}")


def text_characters():
    chars = set()
    root = os.path.join(config.SOURCE_ROOT, "texts")
    for folder, _, files in sorted(os.walk(root)):
        for f in sorted(files):
            if f.endswith(".txt"):
                with open(os.path.join(folder, f), encoding="utf-8") as fh:
                    chars.update(fh.read())
    return chars


def font_charset():
    extra = text_characters() | names.source_characters(os.path.join(config.SOURCE_ROOT, "src"))
    return lfd.jis_charset() + sorted(c for c in extra if lfd.sjis_code(c) is not None and ord(c) > 0x20)


# Each job makes {path: bytes}; they run in worker processes.
def font_job(name, size, lowered, charset):
    return lfd.build(name, size, config.FONT_FILE, charset, lowered=lowered)


def image_job(index):
    sheet = images.IMAGES[index]
    return {sheet.path: art.png_bytes(art.draw_sheet(sheet))}


def ogg_job(index):
    track = music.MUSIC[index]
    with tempfile.TemporaryDirectory() as work:
        base = os.path.join(work, "track")
        with open(base + ".wav", "wb") as fh:
            fh.write(wav.encode(synth.music(track), synth.MUSIC_RATE))
        # A fixed stream serial number keeps the file the same on every run.
        subprocess.run(["oggenc", "-Q", "-q", "0", "--serial", "1", "-o", base + ".ogg", base + ".wav"], check=True)
        with open(base + ".ogg", "rb") as fh:
            return {track.path: fh.read()}


def make_stages():
    files, maps = {"stage/stagelist.bin": stagefiles.stage_list(stages.STAGES)}, {}
    for s in stages.STAGES:
        files[f"stage/{s.world}_{s.stage}Root.bml"] = stagefiles.stage_root(s)
        for m in s.maps:
            map_dat, enemy_dat = stagefiles.map_files(m, stages.CHIPS, stages.OBJECTS)
            maps[f"data/stage/{s.world}_{s.stage}_{m.number}Map.dat"] = map_dat.encode("ascii")
            maps[f"data/stage/{s.world}_{s.stage}_{m.number}Enemy.dat"] = enemy_dat.encode("ascii")
    return files, maps


def placed_kinds():
    found = set()
    for s in stages.STAGES:
        for m in s.maps:
            found.update(o.kind for o in m.objects)
            found.update(stages.OBJECTS[ch].kind for row in m.picture for ch in row if ch in stages.OBJECTS)
    return found


def manifest_names():
    out = {i.path for i in images.IMAGES} | {s.path for s in sounds.SOUNDS} | {t.path for t in music.MUSIC}
    out |= {f"{name}.lfd" for name, _, _ in fonts.FONTS} | {"stage/stagelist.bin"}
    out |= {f"stage/{s.world}_{s.stage}Root.bml" for s in stages.STAGES}
    return out


def check_against_source():
    src = os.path.join(config.SOURCE_ROOT, "src")
    have = {n.lower() for n in manifest_names()}
    missing = [f"{name} (named in src/{where})" for name, where in sorted(names.named_files(src).items())
               if name.lower() not in have]
    for pattern, where in sorted(names.named_formats(src).items()):
        if not any(re.fullmatch(pattern, n, re.IGNORECASE) for n in have):
            missing.append(f"a file of the form {pattern} (named in src/{where})")
    unplaced = sorted(names.kinds(src) - placed_kinds())
    problems = []
    if missing:
        problems.append("no manifest entry for: " + ", ".join(missing))
    if unplaced:
        problems.append("object kinds placed in no sample stage: " + ", ".join(map(str, unplaced)))
    # A stage or a map of a stage numbered twice would overwrite the other's files without a word.
    stage_names = [f"stage/{s.world}_{s.stage}Root.bml" for s in stages.STAGES]
    map_names = [f"data/stage/{s.world}_{s.stage}_{m.number}Map.dat" for s in stages.STAGES for m in s.maps]
    for table, entries in (("images", [i.path for i in images.IMAGES]), ("sounds", [s.path for s in sounds.SOUNDS]),
                           ("music", [t.path for t in music.MUSIC]), ("stages", stage_names), ("maps", map_names)):
        dup = sorted({p for p in entries if entries.count(p) > 1})
        if dup:
            problems.append(f"listed twice in {table}: " + ", ".join(dup))
    if problems:
        fail("\n  ".join(["the manifests do not cover what the game loads:"] + problems)
             + "\n  (scripts/sampledata/README.md says how to add them)")


def check_imports():
    problems = [f"{', '.join(group)}: {' -> '.join(circle)}" for group, circle in importgraph.circles(config.HERE)]
    if problems:
        fail("the generator's modules import one another in a circle (no module may import, even inside "
             "a function, one that imports it back):\n  " + "\n  ".join(problems))


def check_overlays():
    """A picture stretched over the whole view covers at most half of it: more, and the stage
    under it can no longer be seen."""
    import numpy as np
    problems = []
    for sheet in images.IMAGES:
        if not sheet.overlays:
            continue
        pixels = np.asarray(art.draw_sheet(sheet), dtype=np.float32) / 255.0
        for x, y, w, h in sheet.overlays:
            cut = pixels[y:y + h, x:x + w]
            # an additive sheet's dark pixels add nothing, however opaque
            cover = cut[..., 3] * (cut[..., :3].max(axis=2) if sheet.additive else 1.0)
            if cover.mean() > 0.5:
                problems.append(f"{sheet.path} ({x}, {y}, {w}, {h}) covers {cover.mean():.0%} of the view")
    if problems:
        fail("pictures drawn over the whole view must be mostly clear:\n  " + "\n  ".join(problems))


def place(path):
    for pattern, where, packed in layout.RULES:
        if fnmatch.fnmatchcase(path, pattern):
            return where, packed
    fail(f"no layout rule places {path} (manifest/layout.py)")


def write(out_dir, rel, data):
    full = os.path.join(out_dir, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as fh:
        fh.write(data)


def font_license():
    """The IPA Font License text, as the font's Debian package states it (Japanese, then English)."""
    with open(config.FONT_COPYRIGHT_FILE, encoding="utf-8") as fh:
        lines = fh.read().splitlines()
    try:
        start = lines.index("License: IPA-1", lines.index("License: IPA-1") + 1)
    except ValueError:
        fail(f"{config.FONT_COPYRIGHT_FILE} holds no IPA-1 licence text (Debian {config.FONT_PACKAGE})")
    text = []
    for line in lines[start + 1:]:
        if line and not line.startswith(" "):
            break
        text.append("" if line.strip() == "." else line[1:])
    return ("\n".join(text).rstrip() + "\n").encode("utf-8")


NOTICE = """This data set was generated by scripts/sampledata of the game's source and is under the
MIT licence of its LICENSE file, except the fonts.

The fonts (font.lfd, font_stage.lfd and font_shop.lfd, and their glyph sheets font_*.tga, some of
them inside datae.bin and data2/) are rendered from the IPA Gothic font (ipag.ttf, Debian package
fonts-ipafont-gothic) and are a Derived Program under the IPA Font License Agreement v1.0, whose
text is in IPA_Font_License_Agreement_v1.0.txt beside this file. They are licensed under that
agreement. The generator (scripts/sampledata/lib/lfd.py) that renders them from ipag.ttf is the
means to make them again from the original font.
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out", nargs="?")
    ap.add_argument("--check", action="store_true",
                    help="only check the manifests against src/ and the pictures as a player sees them")
    ap.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = ap.parse_args()
    check_imports()
    check_against_source()
    check_overlays()
    if args.check:
        problems = checks.all_checks(config.SOURCE_ROOT, images.IMAGES)
        if problems:
            fail("the pictures are not as a player should see them:\n  " + "\n  ".join(problems))
        return
    if not args.out:
        ap.error("OUT_DIR is needed")
    if not os.path.exists(config.FONT_FILE):
        fail(f"{config.FONT_FILE} is missing (Debian {config.FONT_PACKAGE}): run scripts/install-deps")
    license_text = font_license()

    if not shutil.which("oggenc"):
        fail("oggenc (Debian vorbis-tools) is missing: run scripts/install-deps")

    files = {}
    charset = font_charset()
    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        # the longest jobs first, so the workers finish together
        jobs = [pool.submit(ogg_job, i) for i in range(len(music.MUSIC))]
        jobs += [pool.submit(font_job, name, size, lowered, charset) for name, size, lowered in fonts.FONTS]
        jobs += [pool.submit(image_job, i) for i in range(len(images.IMAGES))]
        for entry in sounds.SOUNDS:
            files[entry.path] = wav.encode(synth.sound(entry), synth.SE_RATE)
        stage_files, map_files = make_stages()
        files.update(stage_files)
        for job in jobs:
            files.update(job.result())

    tmp = args.out.rstrip("/") + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    archives = {a: {} for a in ARCHIVES}
    for path in sorted(files):
        where, packed = place(path)
        data = files[path]
        if packed:
            data = lzss.encode(data)
            if lzss.decode(data) != files[path]:
                fail(f"the LZSS block of {path} does not decode to the file")
        if where in archives:
            archives[where][path] = data
        elif where == "bare":
            write(tmp, path, data)
        else:
            write(tmp, os.path.join(where, path), data)
    for name, members in archives.items():
        write(tmp, name, pack.build(members))
    for path, data in map_files.items():
        write(tmp, path, data)
    write(tmp, config.FONT_LICENSE_NAME, license_text)
    write(tmp, "NOTICE.txt", NOTICE.encode("utf-8"))
    shutil.rmtree(args.out, ignore_errors=True)
    os.rename(tmp, args.out)


if __name__ == "__main__":
    main()
