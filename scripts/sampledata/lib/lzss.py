"""LZSS blocks as the game's loader unpacks them: "LZSS", u32 decoded size, then groups of one
flag byte (bit set: literal) and eight items; a copy item names a 4096-byte ring position and a
length of 3 to 18. The ring starts zero-filled with its write index at 0xFF0."""
import struct

RING = 4096
START = 0xFF0
MIN_MATCH = 3
MAX_MATCH = 18
MAX_DISTANCE = RING - MAX_MATCH  # a source never reaches the slot being written
CHAIN = 24  # candidates tried per position: plenty for placeholder data, and quick


def encode(data: bytes) -> bytes:
    out = bytearray(b"LZSS" + struct.pack("<I", len(data)))
    heads = {}  # 3-byte key -> recent positions, newest last
    i, n = 0, len(data)
    flag_at, bit, flags = None, 8, 0
    while i < n:
        if bit == 8:
            if flag_at is not None:
                out[flag_at] = flags
            flag_at, bit, flags = len(out), 0, 0
            out.append(0)
        best_len, best_pos = 0, 0
        if i + MIN_MATCH <= n:
            key = data[i:i + MIN_MATCH]
            for j in reversed(heads.get(key, ())[-CHAIN:]):
                if i - j > MAX_DISTANCE:
                    break
                length = MIN_MATCH
                limit = min(MAX_MATCH, n - i)
                while length < limit and data[j + length] == data[i + length]:
                    length += 1
                if length > best_len:
                    best_len, best_pos = length, j
                    if length == limit:
                        break
        if best_len >= MIN_MATCH:
            p = (START + best_pos) % RING
            out += bytes((p & 0xFF, ((p >> 4) & 0xF0) | (best_len - MIN_MATCH)))
            step = best_len
        else:
            flags |= 1 << bit
            out.append(data[i])
            step = 1
        for k in range(i, min(i + step, n - MIN_MATCH + 1)):
            heads.setdefault(data[k:k + MIN_MATCH], []).append(k)
        i += step
        bit += 1
    if flag_at is not None:
        out[flag_at] = flags
    return bytes(out)


def decode(block: bytes) -> bytes:
    """The game's decoder, kept here so the generator can prove every block it writes."""
    assert block[:4] == b"LZSS"
    size = struct.unpack_from("<I", block, 4)[0]
    ring = bytearray(RING)
    r, pos, out = START, 8, bytearray()
    flags, bits = 0, 0
    while len(out) < size:
        if bits == 0:
            flags, bits = block[pos], 8
            pos += 1
        literal = flags & 1
        flags >>= 1
        bits -= 1
        if literal:
            c = block[pos]
            pos += 1
            out.append(c)
            ring[r] = c
            r = (r + 1) % RING
        else:
            b0, b1 = block[pos], block[pos + 1]
            pos += 2
            p = b0 | ((b1 & 0xF0) << 4)
            for k in range((b1 & 0x0F) + MIN_MATCH):
                c = ring[(p + k) % RING]
                out.append(c)
                if len(out) == size:
                    break
                ring[r] = c
                r = (r + 1) % RING
    return bytes(out)
