#!/usr/bin/env python3
"""Boss 3, the Spiny Roller: a flat arena 20 units wide, the goal at the right end. The roller rolls
all the way to where the ball was (3 units a second), rights itself with a hop, bristles and shoots
its six spikes out sideways (about 4.3 units) and back, then is stunned for 5 s with its spikes still
armed. Stand where it should stop, run more than 5.5 units clear of that place as it starts to
roll, and land on the top of its shell while it is stunned. The coins are hidden during the fight
and pulled in by the magnet afterwards.

usage: boss3.py [OUT.tmj]   (default: content/levels/boss3.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 20, -10, 20


def build():
    lvl = Level(theme="autumn")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    lvl.on_ground("player", 1.5, lift=0.55)
    lvl.on_ground("boss3", 11, lift=1.25)   # its origin is the middle of its shell
    lvl.row("coin", 4, 16, count=7, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss3.tmj"))
