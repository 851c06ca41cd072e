#!/usr/bin/env python3
"""Level 5 written with tmjgen: a dip, a spiked pit, a long run, two ledges up to the captive ball's
plateau and a slope down to the goal.

usage: level5.py [OUT.tmj]   (default: print the map)
Its objects come in the shipped file's order, so the conversion and the replay match
content/levels/5.tmj (see docs/formats/levels.md).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 133


def build():
    lvl = Level(theme="autumn")

    # The ground in two outlines with the spiked pit between them; two floating ledges.
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(7).slope(3, -0.7).flat(3).slope(3, 0.7).flat(14)   # a shallow dip after the start
    g.pit(6, dy=0.4)                                           # the pit, its far side a little higher
    g.flat(73).up(6).flat(10)                                  # a long run to the plateau's wall
    g.slope(6, -5).slope(3, -1).flat(5).close()                # down from the plateau to the goal
    lvl.ledge(62, 2.4, 22)
    lvl.ledge(86, 4.4, 21.5)

    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("home", 132)
    lvl.on_ground("level-sign", 6.5)
    lvl.on_ground("rescue-ball", 114)

    # Coins along the ball's way: through the dip, over the pit, along and up the ledges.
    lvl.points("coin", [(8.5, 0.32), (10.5, -0.19), (12.5, -0.15), (14.5, 0.17), (19, 0.66),
                        (21.5, 0.54), (24, 0.51)])
    lvl.points("coin", [(29, 2), (31.33, 2.8), (33.67, 3.21), (36, 3.33), (38.33, 3.16),
                        (40.67, 2.77), (43, 2.18)])
    lvl.on_ground("checkpoint", 51)
    lvl.points("coin", [(58, 3.08), (60.5, 3.59), (63, 3.73), (65.5, 3.57), (68, 3.15), (72, 2.91),
                        (76, 2.91), (80, 3.28), (82, 4.4), (84.5, 5.24), (87, 5.63), (89.5, 5.69),
                        (92, 5.49), (96, 4.9), (99, 4.9), (102, 5.24), (104, 6.12), (106.33, 7.04),
                        (108.67, 7.53), (111, 7.71), (121, 6.64), (123.67, 5.82), (126.33, 4.64),
                        (129, 3.18)])

    lvl.rect("pit-spikes", 30, BOTTOM, 6, 0.5)   # along the floor of the pit
    lvl.on_ground("checkpoint", 24)              # before the pit
    lvl.point("ads-magnet", 0.9, 1)
    return lvl


if __name__ == "__main__":
    level = build()
    if len(sys.argv) > 1:
        level.save(sys.argv[1])
    else:
        sys.stdout.write(level.text())
