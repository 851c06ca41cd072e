#!/usr/bin/env python3
"""Level 11: spike strips and falling spikes. Strips of spikes on the ground throw the ball back
where it came from: jump them. Under a ceiling along a slope, spikes fall on whatever passes below
them: keep rolling and they fall behind. Downhill first, where the ball is fast, then uphill, where
it is slower, then strips and spikes together.

usage: 11.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -16, 20, 570
GAP = 3.4   # the ceilings' underside above the slopes they follow


def spiked_ceiling(lvl, x0, x1, y0, y1, spikes, **fields):
    """A ceiling GAP above a straight slope from (x0, y0) to (x1, y1), with a falling spike hung
    under it at each x of spikes."""
    top = [(x0, y0 + GAP + 0.8), (x1, y1 + GAP + 0.8)]
    lvl.polygon("ground", [top[0], top[1], (x1 - 0.25, y1 + GAP), (x0 + 0.25, y0 + GAP)])
    for x in spikes:
        y = y0 + (y1 - y0) * (x - x0) / (x1 - x0) + GAP
        lvl.point("spike-fall", x, round(y, 3), **fields)


def strip(lvl, x, w):
    lvl.rect("spike-strip", x, lvl.ground_y(x + w / 2), w, 0.5)


def build():
    lvl = Level(theme="autumn")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(64).up(1.5).flat(22)                     # strips on the flat, a step, one on top
    g.slope(36, -6).flat(34)                        # the first spiked ceiling, downhill
    g.slope(30, 3).flat(26)                         # uphill under spikes
    g.slope(4, 2).flat(30).slope(26, -4).flat(40)   # down again, strips at the bottom
    g.slope(14, 2).flat(24).up(1.5).flat(30)        # strips in pairs
    g.slope(20, -3).flat(60)
    g.up(1.5).flat(20).slope(30, -4).flat(30)       # a last spiked slope, a last strip
    g.flat(RIGHT - g.x)
    g.close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)

    # The first strip, seen from the start, with the hint to jump it.
    lvl.rect("hint", 8, 0, 5, 3, m_time=0.2)
    strip(lvl, 16, 3)
    lvl.arc("coin", (12, 1), (23, 1), 2.4, 5)
    strip(lvl, 40, 3)
    lvl.arc("coin", (36, 1), (47, 1), 2.4, 5)
    lvl.row("coin", 67, 83, count=5, lift=0.8)

    # Downhill under falling spikes: they fall behind a rolling ball.
    lvl.rect("hint", 80, 1.5, 5, 3, m_time=0.1)
    spiked_ceiling(lvl, 86, 122, 1.5, -4.5, [90, 95, 100, 105, 110, 115])
    lvl.on_ground("star", 103, lift=0.6)
    lvl.row("coin", 90, 118, count=8, lift=0.7)

    lvl.on_ground("checkpoint", 130)
    strip(lvl, 140, 3)
    lvl.arc("coin", (136, -3.5), (147, -3.5), 2.4, 5)

    # Uphill under spikes that wait a moment: slower here, still fast enough.
    spiked_ceiling(lvl, 156, 186, -4.5, -1.5, [160, 165, 170, 175, 180], m_timeDelay=0.1)
    lvl.row("coin", 160, 184, count=7, lift=0.7)
    lvl.point("ads-magnet", 206, 1.4)

    lvl.on_ground("checkpoint", 220)
    spiked_ceiling(lvl, 246, 272, 0.5, -3.5, [250, 256, 262, 268])
    lvl.row("coin", 250, 270, count=6, lift=0.7)
    strip(lvl, 283, 3)
    strip(lvl, 290, 3)
    lvl.on_ground("star", 305, lift=0.6)
    lvl.arc("coin", (280, -2.5), (296, -2.5), 2.8, 7)

    lvl.on_ground("checkpoint", 328)
    strip(lvl, 330, 3)
    strip(lvl, 337, 3)
    lvl.arc("coin", (327, -0.5), (343, -0.5), 2.8, 7)
    strip(lvl, 365, 4)
    lvl.arc("coin", (360, 2), (372, 2), 2.4, 5)
    spiked_ceiling(lvl, 380, 400, 0.0, -3.0, [384, 389, 394])
    lvl.on_ground("star", 415, lift=0.6)
    lvl.row("coin", 404, 426, count=6, lift=0.8)
    strip(lvl, 436, 3)
    lvl.arc("coin", (432, -2), (443, -2), 2.4, 5)
    lvl.on_ground("checkpoint", 452)
    spiked_ceiling(lvl, 480, 510, -1.5, -5.5, [484, 489, 494, 499, 504])
    lvl.row("coin", 484, 506, count=6, lift=0.7)
    strip(lvl, 522, 3)
    lvl.arc("coin", (518, -4.5), (529, -4.5), 2.4, 5)
    lvl.row("coin", 536, 560, count=6, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
