#!/usr/bin/env python3
"""Makes the game's placeholder sounds: short synthesized effects and two loops (music, ambience).

Mono 16-bit WAV at 22.05 kHz, written to assets/audio/. The output is the same on every run (fixed
seeds), so the committed files only change when this script does.

    python3 tools/gen_sounds.py            # writes assets/audio/*.wav
    python3 tools/gen_sounds.py --out DIR  # somewhere else
    python3 tools/gen_sounds.py --list     # the names only
"""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
TAU = 2 * math.pi


def note(name):
    """Frequency of a note name such as 'A4' or 'C#5'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def buffer(seconds):
    return [0.0] * int(round(seconds * RATE))


def envelope(i, n, attack=0.005, release=None, curve=4.0):
    """Fast attack, then an exponential fall to silence at the end of n samples."""
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    if release is None:
        d = math.exp(-curve * i / max(1, n))
    else:
        left = (n - i) / RATE
        d = min(1.0, left / release) if release > 0 else 1.0
    return a * d


def osc(kind, phase):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(TAU * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2.0 * p - 1.0
    if kind == "tri":
        return 4.0 * abs(p - 0.5) - 1.0
    raise ValueError(kind)


def tone(out, start, seconds, f0, f1=None, kind="sine", amp=0.5, curve=4.0, attack=0.005, wrap=False):
    """Adds a tone gliding from f0 to f1 (exponentially) starting at `start` seconds."""
    n = int(seconds * RATE)
    s0 = int(start * RATE)
    f1 = f0 if f1 is None else f1
    phase = 0.0
    for i in range(n):
        k = s0 + i
        if k >= len(out):
            if not wrap:
                break
            k %= len(out)
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += f / RATE
        out[k] += amp * envelope(i, n, attack=attack, curve=curve) * osc(kind, phase)


def noise(out, start, seconds, rng, amp=0.5, cutoff=4000.0, cutoff_end=None, curve=4.0, attack=0.002):
    """Adds one-pole low-passed white noise whose cut-off may glide."""
    n = int(seconds * RATE)
    s0 = int(start * RATE)
    cutoff_end = cutoff if cutoff_end is None else cutoff_end
    y = 0.0
    for i in range(n):
        k = s0 + i
        if k >= len(out):
            break
        fc = cutoff * (cutoff_end / cutoff) ** (i / max(1, n - 1))
        alpha = 1.0 - math.exp(-TAU * fc / RATE)
        y += alpha * (rng.uniform(-1, 1) - y)
        out[k] += amp * envelope(i, n, attack=attack, curve=curve) * y


def normalize(out, peak):
    m = max(1e-9, max(abs(x) for x in out))
    return [x * peak / m for x in out]


def fade_edges(out, ms=3):
    n = min(len(out) // 2, int(RATE * ms / 1000))
    for i in range(n):
        out[i] *= i / n
        out[-1 - i] *= i / n
    return out


# ---------------------------------------------------------------- effects


def click(rng):
    out = buffer(0.04)
    tone(out, 0, 0.04, 1800, 1200, "sine", 0.8, curve=9)
    noise(out, 0, 0.01, rng, 0.3, 6000)
    return out


def button_open(rng):
    out = buffer(0.09)
    tone(out, 0, 0.09, 500, 1100, "tri", 0.7, curve=3)
    return out


def button_close(rng):
    out = buffer(0.09)
    tone(out, 0, 0.09, 1000, 450, "tri", 0.7, curve=3)
    return out


def pop(rng):
    out = buffer(0.09)
    tone(out, 0, 0.09, 900, 250, "sine", 0.9, curve=5)
    return out


def drop(rng):
    out = buffer(0.22)
    tone(out, 0, 0.22, 320, 90, "sine", 0.8, curve=5)
    noise(out, 0, 0.06, rng, 0.3, 2500, 500)
    return out


def collect(rng):
    out = buffer(0.22)
    tone(out, 0.00, 0.10, note("E6"), kind="square", amp=0.25, curve=3)
    tone(out, 0.07, 0.15, note("B6"), kind="square", amp=0.25, curve=4)
    return out


def coin(rng):
    out = buffer(0.3)
    tone(out, 0.00, 0.08, note("B5"), kind="square", amp=0.3, curve=1)
    tone(out, 0.07, 0.23, note("E6"), kind="square", amp=0.3, curve=4)
    return out


def reward(rng):
    out = buffer(0.6)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        tone(out, i * 0.08, 0.36, note(n), kind="tri", amp=0.4, curve=4)
    return out


def unlock(rng):
    out = buffer(0.65)
    tone(out, 0, 0.35, 300, 1200, "saw", 0.25, curve=2)
    for i in range(6):
        tone(out, 0.25 + i * 0.05, 0.2, rng.uniform(2000, 3200), kind="sine", amp=0.2, curve=6)
    return out


def hit(rng):
    out = buffer(0.16)
    noise(out, 0, 0.12, rng, 0.8, 5000, 800, curve=6)
    tone(out, 0, 0.16, 180, 60, "sine", 0.9, curve=6)
    return out


def blast(rng):
    out = buffer(0.7)
    noise(out, 0, 0.7, rng, 1.0, 3000, 150, curve=5)
    tone(out, 0, 0.5, 90, 35, "sine", 0.8, curve=5)
    return out


def card(rng):
    out = buffer(0.18)
    noise(out, 0, 0.18, rng, 0.7, 900, 5000, curve=2, attack=0.06)
    return out


def battle_start(rng):
    out = buffer(0.9)
    for n in ["C4", "G4", "C5"]:
        tone(out, 0, 0.9, note(n), kind="saw", amp=0.25, curve=2.5, attack=0.03)
    noise(out, 0, 0.25, rng, 0.3, 1500, 300)
    return out


def win(rng):
    out = buffer(1.3)
    for i, n in enumerate(["C5", "E5", "G5"]):
        tone(out, i * 0.12, 0.2, note(n), kind="square", amp=0.2, curve=2)
    for n in ["C5", "E5", "G5", "C6"]:
        tone(out, 0.36, 0.94, note(n), kind="tri", amp=0.25, curve=3)
    return out


def lose(rng):
    out = buffer(1.3)
    for i, n in enumerate(["G4", "Eb4", "C4"]):
        tone(out, i * 0.25, 0.35, note(n), kind="tri", amp=0.4, curve=2)
    tone(out, 0.75, 0.55, note("B3"), note("A3"), "tri", 0.4, curve=3)
    return out


def claim(rng):
    out = buffer(0.45)
    for n in ["E5", "G#5", "B5", "E6"]:
        tone(out, 0, 0.45, note(n), kind="sine", amp=0.3, curve=4)
    return out


def stamp(rng):
    out = buffer(0.26)
    tone(out, 0, 0.26, 140, 50, "sine", 1.0, curve=6)
    noise(out, 0, 0.05, rng, 0.5, 3500, 600)
    return out


def chest_shake(rng):
    out = buffer(0.42)
    for i in range(5):
        noise(out, i * 0.08, 0.06, rng, 0.6, 2200, 900, curve=6)
        tone(out, i * 0.08, 0.06, 220 + 30 * (i % 2), kind="square", amp=0.12, curve=6)
    return out


def chest_open(rng):
    out = buffer(0.75)
    tone(out, 0, 0.35, 160, 320, "saw", 0.25, curve=1, attack=0.05)
    noise(out, 0.3, 0.12, rng, 0.4, 1200, 300, curve=6)
    for i in range(5):
        tone(out, 0.4 + i * 0.05, 0.3, note(["C6", "E6", "G6", "C7", "E7"][i]), kind="sine", amp=0.18, curve=5)
    return out


def chest_reward(rng):
    out = buffer(0.6)
    for i in range(10):
        tone(out, i * 0.04, 0.24, rng.uniform(1500, 3500), kind="sine", amp=0.15, curve=5)
    return out


def pack(rng):
    out = buffer(0.3)
    for i in range(4):
        noise(out, i * 0.06, 0.08, rng, 0.5, 5000, 2500, curve=5)
    return out


def upgrade(rng):
    out = buffer(0.65)
    for i, n in enumerate(["C5", "D5", "E5", "G5", "C6"]):
        tone(out, i * 0.07, 0.3, note(n), kind="square", amp=0.16, curve=4)
    return out


def door(rng):
    out = buffer(0.75)
    tone(out, 0, 0.55, 110, 180, "saw", 0.3, curve=1, attack=0.08)
    noise(out, 0, 0.55, rng, 0.15, 700, 1400, curve=1, attack=0.08)
    tone(out, 0.55, 0.2, 90, 45, "sine", 0.8, curve=6)
    noise(out, 0.55, 0.08, rng, 0.4, 1800, 300)
    return out


EFFECTS = [
    click, button_open, button_close, pop, drop, collect, coin, reward, unlock, hit, blast, card,
    battle_start, win, lose, claim, stamp, chest_shake, chest_open, chest_reward, pack, upgrade, door,
]

# ---------------------------------------------------------------- loops


def music(rng):
    """8 seconds: four bars of 4/4 at 120 bpm (C, Am, F, G) with bass and a small melody.
    Note tails run over the end into the beginning, so the loop has no seam."""
    beat = 0.5
    out = buffer(16 * beat)
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    bass = ["C3", "A2", "F2", "G2"]
    melody = [
        "E5", "G5", "C6", "G5", "E5", "A5", "C6", "A5",
        "F5", "A5", "C6", "A5", "D5", "G5", "B5", "G5",
    ]
    for bar in range(4):
        t0 = bar * 4 * beat
        for n in chords[bar]:
            tone(out, t0, 4 * beat, note(n), kind="tri", amp=0.12, curve=1.5, attack=0.02, wrap=True)
        for b in range(4):
            tone(out, t0 + b * beat, beat, note(bass[bar]), kind="sine", amp=0.35, curve=3, wrap=True)
    for i, n in enumerate(melody):
        tone(out, i * beat, beat * 0.9, note(n), kind="square", amp=0.07, curve=3, wrap=True)
    for i in range(16):  # a soft hat on each beat
        noise(out, i * beat, 0.05, rng, 0.08, 7000, curve=8)
    return out


def ambience(rng):
    """6 seconds of wind: slowly swelling low-passed noise, its end cross-faded into its start."""
    length = int(6 * RATE)
    overlap = int(1.0 * RATE)
    raw = [0.0] * (length + overlap)
    y = 0.0
    for i in range(len(raw)):
        t = i / RATE
        fc = 500 + 300 * math.sin(TAU * t / 6.0) + 150 * math.sin(TAU * t / 1.7)
        alpha = 1.0 - math.exp(-TAU * fc / RATE)
        y += alpha * (rng.uniform(-1, 1) - y)
        raw[i] = y * (0.7 + 0.3 * math.sin(TAU * t / 3.0))
    out = raw[:length]
    for i in range(overlap):
        w = i / overlap
        out[i] = raw[i] * w + raw[length + i] * (1 - w)
    return out


LOOPS = [music, ambience]

# Sounds named by the audio table that have no recipe above. They are written after the first set so the
# seeds (and files) of the earlier sounds stay as they were.


def button(rng):
    out = buffer(0.07)
    tone(out, 0, 0.07, 700, 900, "tri", 0.7, curve=5)
    noise(out, 0, 0.01, rng, 0.2, 5000)
    return out


def hit_crit(rng):
    out = buffer(0.3)
    noise(out, 0, 0.16, rng, 0.9, 6000, 700, curve=5)
    tone(out, 0, 0.2, 220, 55, "sine", 1.0, curve=5)
    tone(out, 0.02, 0.28, note("A6"), kind="sine", amp=0.25, curve=6)
    return out


def gem(rng):
    out = buffer(0.5)
    for i, n in enumerate(["A5", "E6", "A6"]):
        tone(out, i * 0.05, 0.4, note(n), kind="sine", amp=0.3, curve=5)
    for i in range(4):
        tone(out, 0.1 + i * 0.06, 0.15, rng.uniform(3000, 4500), kind="sine", amp=0.1, curve=7)
    return out


def card_play(rng):
    out = buffer(0.3)
    noise(out, 0, 0.16, rng, 0.6, 4000, 900, curve=2, attack=0.02)
    tone(out, 0.14, 0.16, 200, 80, "sine", 0.8, curve=6)
    return out


def card_draw(rng):
    out = buffer(0.2)
    noise(out, 0, 0.2, rng, 0.6, 700, 6000, curve=2, attack=0.05)
    return out


def door_open(rng):
    out = buffer(0.6)
    tone(out, 0, 0.5, 150, 260, "saw", 0.3, curve=1, attack=0.06)
    noise(out, 0, 0.5, rng, 0.15, 900, 1800, curve=1, attack=0.06)
    tone(out, 0.45, 0.15, note("E5"), kind="tri", amp=0.3, curve=5)
    return out


def level_up(rng):
    out = buffer(0.9)
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        tone(out, i * 0.08, 0.5, note(n), kind="tri", amp=0.3, curve=4)
    tone(out, 0.4, 0.5, note("G6"), kind="sine", amp=0.2, curve=4)
    return out


def error(rng):
    out = buffer(0.35)
    tone(out, 0, 0.15, 240, 200, "square", 0.35, curve=2)
    tone(out, 0.17, 0.18, 180, 150, "square", 0.35, curve=3)
    return out


MORE_EFFECTS = [button, hit_crit, gem, card_play, card_draw, door_open, level_up, error]


def loop_song(rng, beat, chords, bass, melody, kind):
    """Four bars of 4/4 with chords, a bass note per beat and a melody of eighths or quarters."""
    out = buffer(16 * beat)
    step = 16 * beat / len(melody)
    for bar in range(4):
        t0 = bar * 4 * beat
        for n in chords[bar]:
            tone(out, t0, 4 * beat, note(n), kind="tri", amp=0.12, curve=1.5, attack=0.02, wrap=True)
        for b in range(4):
            tone(out, t0 + b * beat, beat, note(bass[bar]), kind="sine", amp=0.35, curve=3, wrap=True)
    for i, n in enumerate(melody):
        tone(out, i * step, step * 0.9, note(n), kind=kind, amp=0.07, curve=3, wrap=True)
    for i in range(16):
        noise(out, i * beat, 0.05, rng, 0.08, 7000, curve=8)
    return out


def music_lobby(rng):
    """About 10 seconds at 96 bpm: F, Dm, Bb, C with a calm melody."""
    return loop_song(
        rng, 0.625,
        [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"]],
        ["F2", "D2", "Bb2", "C3"],
        ["A5", "C6", "F5", "A5", "D5", "F5", "A5", "F5", "Bb5", "D6", "F5", "D6", "C6", "G5", "E5", "G5"],
        "tri",
    )


def music_battle(rng):
    """6.4 seconds at 150 bpm: Am, F, G, E with a driving square melody in eighths."""
    return loop_song(
        rng, 0.4,
        [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E3", "G#3", "B3"]],
        ["A2", "F2", "G2", "E2"],
        ["A5", "E5", "A5", "C6", "B5", "A5", "E5", "A5", "F5", "C6", "A5", "C6", "F5", "A5", "C6", "A5",
         "G5", "D6", "B5", "D6", "G5", "B5", "D6", "B5", "E5", "B5", "G#5", "B5", "E6", "B5", "G#5", "E5"],
        "square",
    )


MORE_LOOPS = [music_lobby, music_battle]


def music_campfire(rng):
    """12 seconds at 80 bpm: a quiet rest between fights, C, Em, F, G with a slow melody, over the crackle of
    the fire (short soft noise bursts)."""
    out = loop_song(
        rng, 0.75,
        [["C4", "E4", "G4"], ["E3", "G3", "B3"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]],
        ["C3", "E2", "F2", "G2"],
        ["E5", "G5", "C6", "G5", "B4", "E5", "G5", "E5", "A5", "F5", "C6", "A5", "B5", "G5", "D5", "G5"],
        "tri",
    )
    for _ in range(60):
        noise(out, rng.uniform(0, 16 * 0.75 - 0.05), rng.uniform(0.01, 0.04), rng, rng.uniform(0.05, 0.15),
              rng.uniform(2500, 6000), curve=9)
    return out


# Written after the earlier sets so their seeds (and files) stay as they were.
LATER_LOOPS = [music_campfire]


# ---------------------------------------------------------------- output


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "audio"))
    parser.add_argument("--list", action="store_true", help="print the sound names and exit")
    args = parser.parse_args()

    if args.list:
        for fn in EFFECTS + LOOPS + MORE_EFFECTS + MORE_LOOPS + LATER_LOOPS:
            print(fn.__name__)
        return
    os.makedirs(args.out, exist_ok=True)
    for seed, fn in enumerate(EFFECTS + LOOPS + MORE_EFFECTS + MORE_LOOPS + LATER_LOOPS, start=1):
        rng = random.Random(seed * 7919)
        samples = fn(rng)
        if fn in LOOPS or fn in MORE_LOOPS or fn in LATER_LOOPS:
            samples = normalize(samples, 0.45 if fn is ambience else 0.6)
        else:
            samples = fade_edges(normalize(samples, 0.8))
        path = os.path.join(args.out, fn.__name__ + ".wav")
        write_wav(path, samples)
        print(f"{path}  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
