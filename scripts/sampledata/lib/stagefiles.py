"""The stage files: stage/stagelist.bin, stage/<w>_<s>Root.bml, and the map texts
data/stage/<w>_<s>_<m>Map.dat and ...Enemy.dat."""
import struct


def stage_list(stages) -> bytes:
    return b"".join(struct.pack("<ii", s.world, s.stage) for s in stages)


def _picture_size(m):
    return max(len(r) for r in m.picture), len(m.picture)


def stage_root(stage) -> bytes:
    name = stage.name.encode("cp932")
    if len(name) >= 256:
        raise SystemExit(f"sample data: stage name too long: {stage.name}")
    out = bytearray(b"BML\0\0\0\0\0")
    out += name.ljust(256, b"\0") + struct.pack("<iii", stage.stage, stage.world, len(stage.maps))
    for m in stage.maps:
        w, h = _picture_size(m)
        out += struct.pack("<i", m.number) + bytes(256)
        out += struct.pack("<iiiiifii", m.graphics_set, m.bgm, w, h, m.scroll_angle, m.scroll_speed, m.chipset, 0)
    return bytes(out)


def map_files(m, chips, objects):
    """(Map.dat text, Enemy.dat text) of one map."""
    w, h = _picture_size(m)
    chips = {**chips, **m.chips}
    rows, placed = [], []
    for r, line in enumerate(m.picture):
        ids = []
        for c in range(w):
            ch = line[c] if c < len(line) else " "
            if ch in objects:
                o = objects[ch]
                placed.append((c, r, o))
                ids.append(0)
            elif ch in chips:
                ids.append(chips[ch])
            elif ch in (" ", "."):
                ids.append(0)
            else:
                raise SystemExit(f"sample data: map {m.number}: unknown picture character {ch!r} at ({c}, {r})")
        rows.append(" ".join(str(i) for i in ids))
    for o in m.objects:
        placed.append((o.x, o.y, o))
    lines = ["# tile x, tile y, kind, mode, speed, param, extra"]
    for x, y, o in placed:
        lines.append(f"{x:g} {y:g} {o.kind} {o.mode} {o.speed:g} {o.param} {o.extra}")
    return "\n".join(rows) + "\n", "\n".join(lines) + "\n"
