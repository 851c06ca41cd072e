#!/usr/bin/env python3
"""Boss 1, the Slime King: a flat arena between two walls, the goal at the right end. The king hops
three times towards the ball (at most 5 units each) and is then stunned for 5 s: land on his head
five times. Waiting at either wall, the ball sees him come to rest 6 units away, a standing jump
from his head. The coins are hidden during the fight and pulled in by the magnet afterwards.

usage: boss1.py [OUT.tmj]   (default: content/levels/boss1.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 28, -10, 20


def build():
    lvl = Level(theme="spring")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    lvl.on_ground("player", 1.5, lift=0.55)
    lvl.on_ground("boss1", 21.5)
    lvl.row("coin", 3, 12, count=6, lift=0.8)
    lvl.row("coin", 15, 24, count=6, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss1.tmj"))
