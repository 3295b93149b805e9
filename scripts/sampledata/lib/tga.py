"""Run-length encoded grey + alpha TGA images (type 11, 16 bits, top-left origin): the font sheets."""
import struct

import numpy as np


def _row_packets(row: np.ndarray, out: bytearray) -> None:
    """row: uint16 values (alpha << 8 | grey), written as RLE packets of up to 128 pixels."""
    w = len(row)
    change = np.flatnonzero(np.diff(row)) + 1
    starts = np.concatenate(([0], change))
    ends = np.concatenate((change, [w]))
    raw = row.astype("<u2").tobytes()
    pending = []  # single pixels waiting for a raw packet
    def flush():
        while pending:
            chunk = pending[:128]
            del pending[:128]
            out.append(len(chunk) - 1)
            for x in chunk:
                out.extend(raw[2 * x:2 * x + 2])
    for s, e in zip(starts.tolist(), ends.tolist()):
        if e - s == 1:
            pending.append(s)
            continue
        flush()
        while s < e:
            n = min(128, e - s)
            if n == 1:
                pending.append(s)
            else:
                out.append(0x80 | (n - 1))
                out += raw[2 * s:2 * s + 2]
            s += n
    flush()


def encode_grey_alpha(grey: np.ndarray, alpha: np.ndarray) -> bytes:
    h, w = alpha.shape
    out = bytearray(struct.pack("<BBBHHBHHHHBB", 0, 0, 11, 0, 0, 0, 0, 0, w, h, 16, 0x28))
    values = (alpha.astype(np.uint16) << 8) | grey.astype(np.uint16)
    for row in values:
        _row_packets(row, out)
    return bytes(out)
