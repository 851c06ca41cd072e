#!/usr/bin/env python3
"""Boss 6, the Goblin Bomber: a yard walled at both ends, the goal at the right end. The goblin
runs to where the ball was, takes up two lit bombs, bowls one along the ground towards the
ball's side and lobs the other at the ball, then stands stunned for 5 s. A rock stands in the yard with a dip on its top just big enough for the ball: from
there the ball is out of reach of its body and of both bombs (the lob hits the rock), and the
rock's edge is right above its cap. Roll off the edge onto its cap, bounce back into the dip,
five times. The walls stop the bowled bombs. The coins are hidden during the fight and pulled in by the magnet
afterwards.

usage: boss6.py [OUT.tmj]   (default: content/levels/boss6.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 22, -10, 20
WALL = 0.6
DIP = 5


def build():
    lvl = Level(theme="autumn")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    # walls the bombs burst on (the borders let them through)
    for x0 in (LEFT, RIGHT - WALL):
        lvl.polygon("wall", [(x0, 0), (x0 + WALL, 0), (x0 + WALL, TOP), (x0, TOP)])
    # the rock with its dip at x = DIP, and a step up to it on the left
    lvl.polygon("ground", [(DIP - 3.2, 0), (DIP + 0.75, 0), (DIP + 0.75, 3.0),
                           (DIP + 0.25, 3.0), (DIP, 2.8), (DIP - 0.25, 3.0), (DIP - 1.2, 3.0), (DIP - 1.2, 1.5),
                           (DIP - 3.2, 1.5)])
    lvl.point("player", DIP, 3.5)
    lvl.on_ground("boss6", 12)
    lvl.row("coin", 5, 17, count=6, lift=0.8)
    # the camera draws back for the whole fight, so the boss stays in view
    lvl.rect("zoom-zone", LEFT, 0, RIGHT - LEFT, 8)
    lvl.on_ground("home", RIGHT - 1.8)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss6.tmj"))
