#!/usr/bin/env python3
"""Writes a drawing of VERTICES contour vertices for timing pravix by drawing size.

The contours are open polylines of 10 vertices, every third segment an arc, chained end to
start in rows that run back and forth (the last polyline of a row climbs to the next row), so
that the coordinates stay within a few metres however long the chain is. Each polyline has one
saw point, on its first vertex, where it joins the polyline before it; one more saw point on the
chain's last vertex has the last polyline cut too. Consecutive saw points then share exactly
one contour, and the whole drawing is one program. With --blocks each polyline is drawn in a
block of its own, at the origin, and placed where the chain needs it.
Usage: size_drawing.py [--blocks] VERTICES FILE
"""
import math
import sys

VERTICES_PER_POLYLINE = 10
# The steps of one polyline along its direction of travel (along, across), in mm; the
# wiggle across keeps the turns small and alternating, the arcs bulge both ways.
STEPS = [(1.0, 0.5), (1.0, -0.5), (1.0, 0.5), (1.0, -0.5), (1.0, 0.25), (1.0, -0.25),
         (1.0, 0.5), (1.0, -0.5), (1.0, 0.0)]
BULGES = [0.0, 0.25, 0.0, 0.0, -0.25, 0.0, 0.0, 0.25, 0.0]
LENGTH = sum(a for a, _ in STEPS)


def group(code, value):
    return f"{code}\r\n{value}\r\n"


def number(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def main():
    args = sys.argv[1:]
    blocks = "--blocks" in args
    if blocks:
        args.remove("--blocks")
    vertices, path = int(args[0]), args[1]
    polylines = max(1, vertices // VERTICES_PER_POLYLINE)
    per_row = max(2, math.isqrt(polylines))
    out = [group(0, "SECTION"), group(2, "BLOCKS")]
    placements = []
    x, y = 0.0, 0.0
    joints = []
    for n in range(polylines):
        row, column = divmod(n, per_row)
        # (along, across) turned into the plane: +X on even rows, -X on odd ones, +Y to climb.
        if column == per_row - 1:
            axis = (0.0, 1.0)
        else:
            axis = (1.0, 0.0) if row % 2 == 0 else (-1.0, 0.0)
        joints.append((x, y))
        if blocks:
            name = f"P{n + 1}"
            out.append(group(0, "BLOCK") + group(8, "0") + group(2, name) + group(70, 0) +
                       group(10, 0) + group(20, 0) + group(30, 0))
            placements.append(group(0, "INSERT") + group(8, "0") + group(2, name) +
                              group(10, number(x)) + group(20, number(y)))
            x0, y0 = x, y
            x, y = 0.0, 0.0
        out.append(group(0, "POLYLINE") + group(8, "KONTUR") + group(66, 1) + group(70, 0))
        for j in range(VERTICES_PER_POLYLINE):
            vertex = group(0, "VERTEX") + group(8, "KONTUR") + group(10, number(x)) + \
                group(20, number(y))
            if j < len(STEPS):
                if BULGES[j] != 0:
                    vertex += group(42, BULGES[j])
                along, across = STEPS[j]
                x += along * axis[0] - across * axis[1]
                y += along * axis[1] + across * axis[0]
            out.append(vertex)
        out.append(group(0, "SEQEND") + group(8, "KONTUR"))
        if blocks:
            out.append(group(0, "ENDBLK") + group(8, "0"))
            x, y = x + x0, y + y0
    joints.append((x, y))
    out.append(group(0, "ENDSEC") + group(0, "SECTION") + group(2, "ENTITIES"))
    out += placements
    for k, (sx, sy) in enumerate(joints, start=1):
        out.append(group(0, "INSERT") + group(8, "SAEGE") + group(66, 1) + group(2, "SP") +
                   group(10, number(sx)) + group(20, number(sy)) + group(0, "ATTRIB") +
                   group(8, "SAEGE") + group(1, k) + group(2, "NR") + group(0, "SEQEND") +
                   group(8, "SAEGE"))
    out.append(group(0, "ENDSEC") + group(0, "EOF"))
    with open(path, "w", newline="") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()
