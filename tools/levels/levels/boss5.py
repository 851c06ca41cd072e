#!/usr/bin/env python3
"""Boss 5, the Sky Diver: an open meadow, the goal at the left end. The diver hovers 4.5 units
up, glides until it is over the ball, takes aim for a second and dives at where the ball is at
that moment, then sits stunned on the floor for 5 s before it climbs back up: roll out from
under it while it aims, then land on its head five times. The coins are hidden during the fight
and pulled in by the magnet afterwards.

usage: boss5.py [OUT.tmj]   (default: content/levels/boss5.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 22, -10, 20
HOVER = 4.5   # the dive ends on the floor


def build():
    lvl = Level(theme="summer")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    lvl.on_ground("player", RIGHT - 1.5, lift=0.55)
    lvl.point("boss5", RIGHT - 12, HOVER)
    lvl.row("coin", 5, 17, count=6, lift=0.8)
    # the camera draws back for the whole fight, so the boss stays in view
    lvl.rect("zoom-zone", LEFT, 0, RIGHT - LEFT, 8)
    lvl.on_ground("home", LEFT + 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss5.tmj"))
