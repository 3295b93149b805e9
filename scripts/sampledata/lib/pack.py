"""PACK archives: "PACK", u32 count, 80-byte entries sorted by the CRC-32 of the upper-cased,
backslashed member name (64-byte name, u32 checksum, u32 unused, u32 offset, u32 size), then the
member data."""
import struct
import zlib


def normalise(name: str) -> bytes:
    # Names are plain ASCII, so the Shift-JIS pairs the game skips never occur here.
    return name.replace("/", "\\").upper().encode("ascii")


def checksum(name: str) -> int:
    return zlib.crc32(normalise(name)) & 0xFFFFFFFF


def build(members: dict) -> bytes:
    """members: member name -> stored bytes (already LZSS-packed where wanted)."""
    entries = sorted(((checksum(n), n) for n in members), key=lambda e: e[0])
    for a, b in zip(entries, entries[1:]):
        if a[0] == b[0]:
            raise SystemExit(f"sample data: members {a[1]} and {b[1]} share a checksum")
    offset = 8 + 80 * len(entries)
    table, blobs = bytearray(), bytearray()
    for crc, name in entries:
        data = members[name]
        raw = name.encode("ascii")
        if len(raw) >= 64:
            raise SystemExit(f"sample data: member name too long for an archive: {name}")
        table += raw.ljust(64, b"\0") + struct.pack("<IIII", crc, 0, offset + len(blobs), len(data))
        blobs += data
    return b"PACK" + struct.pack("<I", len(entries)) + bytes(table) + bytes(blobs)
