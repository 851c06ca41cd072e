#!/usr/bin/env python3
"""Level 7, "Sky islands" (winter): a gorge with spikes on its floor, crossed on floating islands
while the camera draws back to show the next one. The islands carry hills, dips and long runs;
the gaps between them grow from four to five units.

usage: 7.py [OUT.tmj]   (default: print the map)
"""

from common import Level, close_island, coins_over, main

BOTTOM, TOP = -10, 20
DEPTH = 3.0  # how far an island reaches down below its lowest top


def build():
    lvl = Level(theme="winter", config={"m_waitFirstTime": 50})
    gaps, cps, stars = [], [], []

    # The snowfield at the start, ending at the gorge's rim.
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(22).slope(6, 1).flat(2).slope(6, -1).flat(22)
    gorge = g.x
    g.close()

    # Each island: (gap before it, its shape as steps on the outline). A shape step is
    # ("flat", w), ("slope", w, dy) or ("hill", up, top, down, height).
    islands = [
        (4, [("flat", 40)]),
        (4, [("flat", 20), ("hill", 6, 3, 6, 1.5), ("flat", 22)]),
        (4, [("flat", 38)]),
        (4, [("flat", 18), ("slope", 10, 2), ("flat", 24)]),
        (4, [("flat", 20), ("slope", 10, -2), ("flat", 22)]),
        (4, [("flat", 38)]),
        (5, [("flat", 20), ("hill", 8, 4, 8, 2.0), ("flat", 22)]),
        (5, [("flat", 38)]),
        (5, [("flat", 18), ("slope", 12, 2.5), ("flat", 26)]),
        (5, [("flat", 38)]),
        (5, [("flat", 20), ("slope", 10, -2.5), ("flat", 22)]),
        (5, [("flat", 20), ("hill", 8, 4, 8, 2.0), ("flat", 22)]),
        (5, [("flat", 38)]),
        # three narrow cracks, each a little lower: the ball rolls over them
        (5, [("flat", 30)]),
        (3, [("flat", 10)], -1.2),
        (3, [("flat", 10)], -1.2),
        (3, [("flat", 30)], -1.2),
    ]
    x, y = gorge, 0.0
    spans = []
    key_x = ads_x = None
    for n, (gap, shape, *drop) in enumerate(islands):
        if drop:
            # a crack too narrow to need a jump: no coins over it
            y += drop[0]
        else:
            gaps.append((x, x + gap, y))
        x += gap
        isl = lvl.ground(x, y)
        start = x
        for step in shape:
            if step[0] == "flat":
                isl.flat(step[1])
            elif step[0] == "slope":
                isl.slope(step[1], step[2])
            else:
                up, top, down, h = step[1:]
                isl.slope(up, h).flat(top)
                if n == 6:
                    key_x = isl.x - top / 2
                isl.slope(down, -h)
        x, y = isl.x, isl.y
        close_island(lvl, isl, DEPTH)
        spans.append((start, x))
        if n in (2, 6, 10):
            cps.append(start + 14)
        if n in (3, 8, 13):
            stars.append(start + 12)
        if n == 9:
            ads_x = start + 19

    # The far side of the gorge and the home.
    gaps.append((x, x + 5, y))
    x += 5
    g = lvl.ground(x, y, bottom=BOTTOM)
    g.flat(24).slope(6, 1).flat(16)
    right = g.x
    g.close()
    lvl.borders(0, right, BOTTOM, TOP)
    lvl.rect("pit-spikes", gorge, BOTTOM, x - gorge, 0.5)
    # the camera draws back over the gorge
    lvl.rect("zoom-zone", gorge - 6, BOTTOM, x - gorge + 14, TOP - BOTTOM, m_ratio=1.35, m_time=1.5)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.on_ground("home", right - 1)
    for cx in cps:
        lvl.on_ground("checkpoint", cx)
    for sx in stars:
        lvl.on_ground("star", sx, lift=0.7)
    for x0, x1, gy in gaps:
        lvl.row("coin", x0 - 12, x0 - 4, count=4, lift=0.8)
        coins_over(lvl, x0, x1, gy)
    lvl.on_ground("key-treasure", key_x, lift=0.9)
    lvl.point("ads-heart", ads_x, lvl.ground_y(ads_x) + 2.9)
    lvl.rect("hint", gorge - 9, 0, 7, 3)
    return lvl


if __name__ == "__main__":
    main(build)
