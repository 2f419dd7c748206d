#!/usr/bin/env python3
"""Writes damaged copies of drawings, for comparing how two builds of pravix read what no CAD
system should write: lines dropped, doubled or swapped, keywords and odd texts where values
stand, commas and quotes inside lines, files cut short. Each NNN.DXF of FOLDER_OUT is one of
the drawings of FOLDER_IN with one to three such damages. Usage:
mutate_drawings.py FOLDER_IN FOLDER_OUT COUNT [SEED]
"""
import os
import random
import sys

STRANGERS = [b"BLOCK", b"ENDBLK", b"POLYLINE", b"VERTEX", b"INSERT", b"ATTRIB", b"LWPOLYLINE",
             b"LINE", b"ARC", b"CIRCLE", b"ELLIPSE", b"SPLINE", b"TEXT", b"SEQEND", b"ENDSEC",
             b"EOF", b"BLOCKS", b"SECTION", b"0", b"8", b"10", b"20", b"42", b"70", b"2", b"1",
             b"-1", b"abc", b"", b"  ", b"1,2", b"\"quoted", b"\"a,b\"", b"  5", b"KONTUR",
             b"SAEGE", b"1e39", b"16", b"1", b"210", b"-1.0", b"66"]


def damage(rng, lines):
    kind = rng.randrange(7)
    i = rng.randrange(len(lines))
    end = b"\r\n" if lines[i].endswith(b"\r\n") else b"\n"
    if kind == 0:
        del lines[i]
    elif kind == 1:
        lines.insert(i, lines[i])
    elif kind == 2 and i + 1 < len(lines):
        lines[i], lines[i + 1] = lines[i + 1], lines[i]
    elif kind == 3:
        lines[i] = rng.choice(STRANGERS) + end
    elif kind == 4:
        body = lines[i].rstrip(b"\r\n")
        at = rng.randint(0, len(body))
        lines[i] = body[:at] + rng.choice([b",", b"\"", b", ", b" "]) + body[at:] + end
    elif kind == 5:
        del lines[rng.randint(len(lines) // 2, len(lines)):]
    else:
        lines.insert(i, rng.choice(STRANGERS) + end)


def main():
    source, target, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    names = sorted(n for n in os.listdir(source) if n.upper().endswith(".DXF"))
    for k in range(1, count + 1):
        with open(os.path.join(source, rng.choice(names)), "rb") as f:
            lines = f.read().splitlines(keepends=True)
        for _ in range(rng.randint(1, 3)):
            if lines:
                damage(rng, lines)
        with open(os.path.join(target, f"{k}.DXF"), "wb") as out:
            out.write(b"".join(lines))


if __name__ == "__main__":
    main()
