"""Generated sound: short effects and voices (WAV) and music loops (PCM for the Ogg encoder).
Everything is derived from the file name through a fixed hash, so output never changes."""
import hashlib

import numpy as np

SE_RATE = 22050
MUSIC_RATE = 44100


def _seed(name: str) -> int:
    return int.from_bytes(hashlib.sha1(name.encode()).digest()[:4], "little")


def _envelope(n, attack=0.01, rate=SE_RATE):
    a = max(1, int(attack * rate))
    env = np.ones(n, np.float32)
    env[:a] = np.linspace(0, 1, a, dtype=np.float32)
    env *= np.linspace(1, 0, n, dtype=np.float32) ** 1.5
    return env


def sound(entry) -> np.ndarray:
    rng = np.random.default_rng(_seed(entry.path))
    h = _seed(entry.path)
    pitch = entry.pitch or 180.0 * 2 ** ((h % 36) / 12.0)
    length = entry.length or 0.12 + (h >> 8) % 20 * 0.015
    n = int(length * SE_RATE)
    t = np.arange(n, dtype=np.float32) / SE_RATE
    if entry.voice == "noise":
        noise = rng.uniform(-1, 1, n).astype(np.float32)
        # a low-passed burst whose colour depends on the pitch, with a short tone on top
        k = max(1, int(SE_RATE / pitch / 2))
        noise = np.convolve(noise, np.ones(k, np.float32) / k, mode="same")
        tone = np.sign(np.sin(2 * np.pi * pitch * t)) * 0.3
        wave = noise * 2.0 + tone
    elif entry.voice == "chord":
        wave = np.zeros(n, np.float32)
        for i, ratio in enumerate((1.0, 1.25, 1.5, 2.0)):
            start = i * n // 6
            seg = t[start:] - t[start]
            wave[start:] += np.sin(2 * np.pi * pitch * 2 * ratio * seg) * 0.35
    elif entry.voice == "voice":
        f0 = pitch * 1.5
        glide = f0 * (1 + 0.3 * np.sin(np.pi * t / length))
        phase = 2 * np.pi * np.cumsum(glide) / SE_RATE
        formant = 700 + (h >> 16) % 900
        wave = sum(np.sin(k * phase) * np.exp(-((k * f0 - formant) / 500.0) ** 2) for k in range(1, 12))
        wave = wave / (np.max(np.abs(wave)) + 1e-6) * 0.8
    else:
        end = pitch * (2.0 if h & 1 else 0.5)
        freq = np.linspace(pitch, end, n, dtype=np.float32)
        phase = 2 * np.pi * np.cumsum(freq) / SE_RATE
        wave = np.sign(np.sin(phase)) * 0.4 + np.sin(phase * 2) * 0.2
    return (wave * _envelope(n)).astype(np.float32) * 0.7


_SCALE = [0, 2, 4, 7, 9, 12, 14, 16]


def _phrase(rng, bars, beat, root, rate):
    """A melody over a bass: `bars` bars of four beats."""
    n = int(bars * 4 * beat * rate)
    out = np.zeros(n, np.float32)
    step = int(beat * rate / 2)
    notes = rng.integers(0, len(_SCALE), size=n // step + 1)
    for i, start in enumerate(range(0, n, step)):
        f = root * 2 ** (_SCALE[notes[i]] / 12.0) * 2
        seg = np.arange(min(step, n - start), dtype=np.float32) / rate
        out[start:start + len(seg)] += (np.sin(2 * np.pi * f * seg) * np.exp(-seg * 6) * 0.25).astype(np.float32)
    for start in range(0, n, step * 2):
        seg = np.arange(min(step * 2, n - start), dtype=np.float32) / rate
        out[start:start + len(seg)] += (np.sign(np.sin(2 * np.pi * root / 2 * seg)) * 0.08 *
                                        np.exp(-seg * 3)).astype(np.float32)
    return out


def _bell(rate, root):
    seg = np.arange(int(0.6 * rate), dtype=np.float32) / rate
    return sum(np.sin(2 * np.pi * root * 4 * r * seg) * np.exp(-seg * 5) * 0.3 for r in (1.0, 2.76, 5.4))


def music(track) -> np.ndarray:
    rng = np.random.default_rng(_seed(track.path))
    root = 110.0 * 2 ** (int(rng.integers(0, 12)) / 12.0)
    beat = 60.0 / float(rng.integers(100, 150))
    rate = MUSIC_RATE
    body = _phrase(rng, 2, beat, root, rate)
    if track.loop_start is None:
        # played once: a phrase and a closing chord
        out = np.concatenate([body, _bell(rate, root / 2)])
        return out
    intro_len = track.loop_start
    intro = np.zeros(intro_len, np.float32)
    if intro_len:
        # the intro: a quieter phrase in another key, repeated up to the loop start
        pattern = _phrase(rng, 2, beat, root * 1.5, rate) * 0.6
        reps = intro_len // len(pattern) + 1
        intro = np.tile(pattern, reps)[:intro_len]
    bell = _bell(rate, root)
    body[:len(bell)] += bell  # the loop start rings, so the jump back is heard
    return np.concatenate([intro, body])
