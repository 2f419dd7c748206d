#!/usr/bin/env python3
"""Writes random drawings for comparing two builds of pravix: FOLDER/NNN.DXF for NNN = 1..COUNT.

Each drawing holds open and closed polylines (some inside blocks placed with a scale and a
turn), arcs among their segments, and saw points on vertices, inside straight and arc segments,
near them and anywhere, with texts whose leading numbers repeat. Dressed drawings (a fourth
argument "dressed") also carry a header (version, code page, unit), parameter keywords with
their values (some beyond a single's range), texts with letters beyond ASCII in UTF-8 or in
the code page, items split by commas, and other line ends and group code layouts; the drawing
beneath stays the same. Usage:
random_drawings.py FOLDER COUNT [SEED [dressed]]
"""
import math
import random
import sys


def group(code, value):
    return f"{code}\r\n{value}\r\n"


def number(value):
    return f"{value:.6g}"


def polyline(vertices, flags, layer="KONTUR"):
    text = group(0, "POLYLINE") + group(8, layer) + group(66, 1) + group(70, flags)
    for x, y, bulge in vertices:
        text += group(0, "VERTEX") + group(8, layer) + group(10, number(x)) + group(20, number(y))
        if bulge != 0:
            text += group(42, number(bulge))
    return text + group(0, "SEQEND") + group(8, layer)


def random_vertices(rng, count, extent):
    x, y = rng.uniform(0, extent), rng.uniform(0, extent)
    vertices = []
    for _ in range(count):
        bulge = 0.0
        if rng.random() < 0.3:
            bulge = rng.choice([rng.uniform(-1.5, 1.5), rng.uniform(-0.01, 0.01), 1.0, -1.0])
        vertices.append((x, y, bulge))
        if rng.random() < 0.05:
            continue  # the next vertex repeats this one
        x += rng.uniform(-extent / 8, extent / 8)
        y += rng.uniform(-extent / 8, extent / 8)
    return vertices


def arc_middle(a, b):
    """The middle of the segment from a to b: of its chord, or of its arc."""
    (ax, ay, bulge), (bx, by, _) = a, b
    mx, my = (ax + bx) / 2, (ay + by) / 2
    chord = math.hypot(bx - ax, by - ay)
    if bulge == 0 or chord < 0.001:
        return mx, my
    h = -bulge * chord * 0.5
    return mx - (by - ay) * h / chord, my + (bx - ax) * h / chord


def saw_points(rng, contours, extent, tolerance):
    points = []
    # Mostly one contour carries them all, so that each stretch finds a contour to follow.
    carriers = contours if rng.random() < 0.2 else [rng.choice(contours)]
    for vertices, closed in carriers:
        # Along the contour, in the order of its vertices (or against it).
        steps = list(range(len(vertices)))
        if rng.random() < 0.3:
            steps.reverse()
        for i in steps:
            if rng.random() < 0.5:
                continue
            x, y, _ = vertices[i]
            # The first saw point stands on a vertex: one inside a segment starts no program.
            kind = rng.random() if points else 1
            if kind < 0.4 and (i + 1 < len(vertices) or closed):
                x, y = arc_middle(vertices[i], vertices[(i + 1) % len(vertices)])
            elif kind < 0.6:
                x += rng.uniform(-1.5 * tolerance, 1.5 * tolerance)
                y += rng.uniform(-1.5 * tolerance, 1.5 * tolerance)
            points.append((x, y))
    for _ in range(rng.choice([0, 0, 0, 0, 1, 2])):
        points.append((rng.uniform(0, extent), rng.uniform(0, extent)))
    return points


def saw_point_texts(rng, count):
    texts = []
    for k in range(count):
        key = k + 1 if rng.random() < 0.8 else rng.randint(1, max(1, count))
        letters = "".join(rng.choice("ABHRZ") for _ in range(rng.randint(0, 2)))
        texts.append(f"{key}{letters}")
    return texts


def drawing(rng, tolerance):
    extent = rng.choice([50, 200, 1000])
    contours = []
    blocks = ""
    placements = ""
    entities = ""
    for n in range(rng.randint(1, 12)):
        count = rng.choice([1, 2, rng.randint(3, 12), rng.randint(3, 40)])
        vertices = random_vertices(rng, count, extent)
        flags = rng.choice([0, 1, 1, 129])
        if rng.random() < 0.2:
            # A block placed once, unscaled and unturned, so the saw points still meet it.
            name = f"K{n}"
            blocks += (group(0, "BLOCK") + group(8, "0") + group(2, name) + group(70, 0) +
                       group(10, "0.0") + group(20, "0.0") + polyline(vertices, flags) +
                       group(0, "ENDBLK") + group(8, "0"))
            placements += (group(0, "INSERT") + group(8, "0") + group(2, name) +
                           group(10, "0.0") + group(20, "0.0"))
        else:
            entities += polyline(vertices, flags)
        contours.append((vertices, flags & 1 == 1))
    points = saw_points(rng, contours, extent, tolerance)
    texts = saw_point_texts(rng, len(points))
    for (x, y), text in zip(points, texts):
        entities += (group(0, "INSERT") + group(8, "SAEGE") + group(66, 1) + group(2, "SP") +
                     group(10, number(x)) + group(20, number(y)) + group(0, "ATTRIB") +
                     group(8, "SAEGE") + group(1, text) + group(2, "NR") + group(0, "SEQEND") +
                     group(8, "SAEGE"))
    return (group(0, "SECTION") + group(2, "BLOCKS") + blocks + group(0, "ENDSEC") +
            group(0, "SECTION") + group(2, "ENTITIES") + placements + entities +
            group(0, "ENDSEC") + group(0, "EOF"))


def header(rng):
    text = group(0, "SECTION") + group(2, "HEADER")
    variables = [("$ACADVER", 1, rng.choice(["AC1009", "AC1015", "AC1032"])),
                 ("$DWGCODEPAGE", 3, rng.choice(["ANSI_1252", "DOS850", "DOS437"])),
                 ("$INSUNITS", 70, rng.choice([0, 4, 4, 1, 5, 6]))]
    for name, code, value in variables:
        if rng.random() < 0.8:
            text += group(9, name) + group(code, value)
    return text + group(0, "ENDSEC")


def parameter_texts(rng):
    text = ""
    for _ in range(rng.choice([0, 1, 2, 3])):
        keyword = rng.choice(["REFPOS", "STAERKE", "HAERTE", "REFPOS2"])
        value = rng.choice(["1.5", "0.03", "-2", "abc", "3", "0.000125"] * 4 + ["1e40"])
        text += (group(0, "TEXT") + group(1, keyword) + group(0, "TEXT") + group(8, "PARAM") +
                 group(1, value))
    return text


def dressed(rng, text):
    """The drawing with a header, parameter keywords, texts beyond ASCII and another layout."""
    if rng.random() < 0.7:
        text = header(rng) + text
    cut = text.rfind(group(0, "ENDSEC"))
    text = text[:cut] + parameter_texts(rng) + text[cut:]
    # Letters beyond ASCII in the saw point texts, the way the header says or as UTF-8.
    encoding = rng.choice(["ascii", "utf-8", "cp1252"])
    if encoding != "ascii":
        text = text.replace(group(2, "NR"), group(2, "NR") + group(3, "Säge Ü"))
        text = text.replace(group(8, "PARAM"), group(8, "ÄPARAM"))
    if rng.random() < 0.2:
        text = text.replace("\r\n1\r\n1.5\r\n", "\r\n1\r\n1.5,7\r\n")
    if rng.random() < 0.3:
        text = text.replace("\r\n", "\n")
    if rng.random() < 0.3:
        lines = text.split("\n")
        text = "\n".join(("  " + line if i % 2 == 0 else line) for i, line in enumerate(lines))
    return text.encode("utf-8" if encoding == "ascii" else encoding)


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    dress = len(sys.argv) > 4 and sys.argv[4] == "dressed"
    dress_rng = random.Random(rng.random() if dress else 0)
    for k in range(1, count + 1):
        text = drawing(rng, 0.5)
        data = dressed(dress_rng, text) if dress else text.encode()
        with open(f"{folder}/{k}.DXF", "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
