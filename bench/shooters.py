#!/usr/bin/env python3
"""The bullet benchmark's level (bench_bullets): four spore-cannons on ledges at different
heights, all shooting left off the left end of the level, and the ball resting behind them on
the right. Nothing stops their bullets (the border, untagged, lets them through): they fly on for
as long as the level runs.

usage: shooters.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "levels"))
from tmjgen import Level  # noqa: E402


def build():
    lvl = Level(theme="summer")
    lvl.ground(30, 0, bottom=-10).flat(40).close()
    lvl.borders(30, 70, -10, 20)  # the border stops the ball, not the bullets
    lvl.on_ground("player", 64, lift=0.55)
    for i, x in enumerate((36, 40, 44, 48)):
        y = 3 + 3 * i
        lvl.ledge(x - 1.5, y, 3)
        lvl.point("monster-fire", x, y, m_timeShoot=2)
    lvl.point("star", 66, 1.2)
    lvl.on_ground("home", 69)
    return lvl


if __name__ == "__main__":
    level = build()
    if len(sys.argv) > 1:
        level.save(sys.argv[1])
    else:
        sys.stdout.write(level.text())
