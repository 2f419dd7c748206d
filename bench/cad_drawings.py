#!/usr/bin/env python3
"""Writes random drawings the way today's CAD systems save them, for comparing two builds of
pravix: FOLDER/NNN.DXF for NNN = 1..COUNT.

Beside the polylines of random_drawings.py each contour may come as an R2000 LWPOLYLINE (with
handles and subclass markers, sometimes seen from below), or as loose LINE and ARC pieces in
shuffled order and direction; there are circles, ellipses and fit-point splines, blocks with
base points placed with a turn, a scale or a mirror, and saw point attributes on layer 0. The
saw points stand where the placed contours are. Usage:
cad_drawings.py FOLDER COUNT [SEED]
"""
import math
import random
import sys

from random_drawings import group, random_vertices, saw_point_texts, saw_points


def number(value):
    return f"{value:.10g}"


class Handles:
    def __init__(self):
        self.next = 0x40

    def take(self):
        self.next += 1
        return f"{self.next:X}"


def r12_polyline(vertices, flags, layer):
    text = group(0, "POLYLINE") + group(8, layer) + group(66, 1) + group(70, flags)
    for x, y, bulge in vertices:
        text += group(0, "VERTEX") + group(8, layer) + group(10, number(x)) + group(20, number(y))
        if bulge != 0:
            text += group(42, number(bulge))
    return text + group(0, "SEQEND") + group(8, layer)


def lw_polyline(handles, vertices, flags, layer, from_below):
    text = (group(0, "LWPOLYLINE") + group(5, handles.take()) + group(330, "1F") +
            group(100, "AcDbEntity") + group(8, layer) + group(100, "AcDbPolyline") +
            group(90, len(vertices)) + group(70, flags) + group(43, "0.0"))
    for x, y, bulge in vertices:
        if from_below:
            x, bulge = -x, -bulge
        text += group(10, number(x)) + group(20, number(y))
        if bulge != 0:
            text += group(42, number(bulge))
    if from_below:
        text += group(210, "0.0") + group(220, "0.0") + group(230, "-1.0")
    return text


def arc_of(a, b):
    """The ARC (centre, radius, start and end angle in degrees, counter-clockwise) of the
    bulged segment from a to b, and whether it runs from b to a."""
    (ax, ay, bulge), (bx, by, _) = a, b
    chord = math.hypot(bx - ax, by - ay)
    mx, my = (ax + bx) / 2, (ay + by) / 2
    k = (1 - bulge * bulge) / (4 * bulge)
    cx, cy = mx - (by - ay) * k, my + (bx - ax) * k
    r = chord * (1 + bulge * bulge) / (4 * abs(bulge))
    sa = math.degrees(math.atan2(ay - cy, ax - cx))
    ea = math.degrees(math.atan2(by - cy, bx - cx))
    return (cx, cy, r, sa, ea) if bulge > 0 else (cx, cy, r, ea, sa)


def pieces(rng, vertices, closed, layer):
    """The contour as LINE and ARC entities, shuffled, some reversed."""
    count = len(vertices) if closed else len(vertices) - 1
    entities = []
    for i in range(count):
        a, b = vertices[i], vertices[(i + 1) % len(vertices)]
        if math.hypot(b[0] - a[0], b[1] - a[1]) < 0.05:
            continue
        if a[2] != 0 and abs(a[2]) > 1e-4:
            cx, cy, r, sa, ea = arc_of(a, b)
            entities.append(group(0, "ARC") + group(8, layer) + group(10, number(cx)) +
                            group(20, number(cy)) + group(40, number(r)) +
                            group(50, number(sa)) + group(51, number(ea)))
        else:
            (x1, y1), (x2, y2) = a[:2], b[:2]
            if rng.random() < 0.3:
                (x1, y1), (x2, y2) = (x2, y2), (x1, y1)
            entities.append(group(0, "LINE") + group(8, layer) + group(10, number(x1)) +
                            group(20, number(y1)) + group(11, number(x2)) + group(21, number(y2)))
    if rng.random() < 0.7:
        rng.shuffle(entities)
    return "".join(entities)


def curve(rng, extent, layer):
    """A circle, an ellipse or a closed fit-point spline, and a point on it."""
    cx, cy = rng.uniform(0, extent), rng.uniform(0, extent)
    r = rng.uniform(extent / 40, extent / 6)
    kind = rng.choice(["circle", "ellipse", "spline"])
    if kind == "circle":
        return (group(0, "CIRCLE") + group(8, layer) + group(10, number(cx)) +
                group(20, number(cy)) + group(40, number(r))), (cx + r, cy)
    if kind == "ellipse":
        turn = rng.uniform(0, math.pi)
        ratio = rng.uniform(0.3, 1)
        mx, my = r * math.cos(turn), r * math.sin(turn)
        return (group(0, "ELLIPSE") + group(8, layer) + group(10, number(cx)) +
                group(20, number(cy)) + group(11, number(mx)) + group(21, number(my)) +
                group(40, number(ratio)) + group(41, "0.0") +
                group(42, number(2 * math.pi))), (cx + mx, cy + my)
    points = []
    for k in range(rng.randint(4, 7)):
        a = 2 * math.pi * k / 7 + rng.uniform(-0.2, 0.2)
        rr = r * rng.uniform(0.7, 1.2)
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    text = group(0, "SPLINE") + group(8, layer) + group(70, 11) + group(71, 3)
    text += group(74, len(points))
    for x, y in points:
        text += group(11, number(x)) + group(21, number(y))
    return text, points[0]


def placed(vertices, base, at, scale, turn):
    """The vertices of a block placed at `at` with a uniform scale (negative: mirrored in x)
    and a turn in degrees about the insertion point."""
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    result = []
    for x, y, bulge in vertices:
        dx, dy = (x - base[0]) * scale, (y - base[1]) * abs(scale)
        result.append((at[0] + c * dx - s * dy, at[1] + s * dx + c * dy,
                       -bulge if scale < 0 else bulge))
    return result


def drawing(rng, tolerance):
    handles = Handles()
    extent = rng.choice([50, 200, 1000])
    contours = []
    blocks = ""
    placements = ""
    entities = ""
    for n in range(rng.randint(1, 8)):
        count = rng.choice([2, rng.randint(3, 12), rng.randint(3, 30)])
        vertices = random_vertices(rng, count, extent)
        flags = rng.choice([0, 1, 1, 1, 129])
        closed = flags & 1 == 1
        form = rng.choice(["r12", "lw", "lw", "pieces"])
        layer = "KONTUR"
        if rng.random() < 0.25:
            name = f"TEIL{n}"
            base = (rng.choice([0, rng.uniform(0, extent)]), rng.choice([0, rng.uniform(0, extent)]))
            inner_layer = rng.choice(["KONTUR", "KONTUR", "0"])
            if form == "r12":
                body = r12_polyline(vertices, flags, layer)
            elif form == "lw":
                body = lw_polyline(handles, vertices, flags, layer, False)
            else:
                body = pieces(rng, vertices, closed, layer)
            if inner_layer == "0" and form == "pieces":
                body = body.replace(group(8, layer), group(8, "0"))
            blocks += (group(0, "BLOCK") + group(8, "0") + group(2, name) + group(70, 0) +
                       group(10, number(base[0])) + group(20, number(base[1])) +
                       group(30, "0.0") + body + group(0, "ENDBLK") + group(8, "0"))
            at = (rng.uniform(0, extent), rng.uniform(0, extent))
            scale = rng.choice([1, 1, 2, 0.5, -1])
            turn = rng.choice([0, 0, 90, 30, -45])
            insert = group(0, "INSERT") + group(8, "KONTUR") + group(2, name)
            insert += group(10, number(at[0])) + group(20, number(at[1])) + group(30, "0.0")
            if scale != 1:
                insert += group(41, number(scale)) + group(42, number(abs(scale)))
            if turn != 0:
                insert += group(50, number(turn))
            placements += insert
            vertices = placed(vertices, base, at, scale, turn)
        elif form == "r12":
            entities += r12_polyline(vertices, flags, layer)
        elif form == "lw":
            entities += lw_polyline(handles, vertices, flags, layer, rng.random() < 0.15)
        else:
            entities += pieces(rng, vertices, closed, layer)
        contours.append((vertices, closed))
    points = saw_points(rng, contours, extent, tolerance)
    if rng.random() < 0.3:
        text, point = curve(rng, extent, "KONTUR")
        entities += text
        points.append(point)
    texts = saw_point_texts(rng, len(points))
    for (x, y), text in zip(points, texts):
        attrib_layer = "0" if rng.random() < 0.2 else "SAEGE"
        entities += (group(0, "INSERT") + group(5, handles.take()) + group(8, "SAEGE") +
                     group(66, 1) + group(2, "SP") + group(10, number(x)) +
                     group(20, number(y)) + group(30, "0.0") + group(0, "ATTRIB") +
                     group(5, handles.take()) + group(8, attrib_layer) + group(10, number(x)) +
                     group(20, number(y)) + group(40, "2.5") + group(1, text) + group(2, "NR") +
                     group(0, "SEQEND") + group(8, "SAEGE"))
    header = (group(0, "SECTION") + group(2, "HEADER") + group(9, "$ACADVER") +
              group(1, rng.choice(["AC1009", "AC1015", "AC1032"])) + group(9, "$INSUNITS") +
              group(70, 4) + group(0, "ENDSEC"))
    return (header + group(0, "SECTION") + group(2, "BLOCKS") + blocks + group(0, "ENDSEC") +
            group(0, "SECTION") + group(2, "ENTITIES") + placements + entities +
            group(0, "ENDSEC") + group(0, "EOF"))


def main():
    folder, count = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    for k in range(1, count + 1):
        with open(f"{folder}/{k}.DXF", "wb") as out:
            out.write(drawing(rng, 0.5).encode())


if __name__ == "__main__":
    main()
