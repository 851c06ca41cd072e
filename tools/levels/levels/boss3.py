#!/usr/bin/env python3
"""Boss 3, the Spiny Roller: a flat arena, the goal at the right end. The roller rolls all the way
to where the ball was (3 units a second), rights itself with a hop, bristles and shoots its six
spikes out sideways (about 4.3 units) and back, then is stunned for 5 s with its spikes still
armed: jump over it while it rolls, keep clear of the spikes, then land on the top of its shell
five times. The coins are hidden during the fight and pulled in by the magnet afterwards.

usage: boss3.py [OUT.tmj]   (default: content/levels/boss3.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 16, -10, 20


def build():
    lvl = Level(theme="autumn")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    lvl.on_ground("player", 1.5, lift=0.55)
    lvl.on_ground("boss3", 8, lift=1.25)   # its origin is the middle of its shell
    lvl.row("coin", 4, 12, count=5, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss3.tmj"))
