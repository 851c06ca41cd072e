#!/usr/bin/env python3
"""Boss 4, the Cave Spider: a low cave, the goal at the right end. The spider scuttles along the
ceiling towards the ball (at most 5 units), the four warning markers light up and a stone falls
at each of them; then it lets itself down on its thread and hangs stunned just above the floor
for 5 s, its back within a jump: stand between the markers while the stones fall, keep clear of
its legs on the way down, then land on its back five times. The coins are hidden during the
fight and pulled in by the magnet afterwards.

usage: boss4.py [OUT.tmj]   (default: content/levels/boss4.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 20, -10, 7.8   # TOP is the cave's ceiling, where the spider hangs


def build():
    lvl = Level(theme="winter")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    # rock in the left border, where the leftmost marker's stone breaks
    lvl.polygon("wall", [(LEFT - 1.5, 0), (LEFT, 0), (LEFT, TOP), (LEFT - 1.5, TOP)])
    lvl.on_ground("player", 1.5, lift=0.55)
    # its markers fall at x -0.5 (in the rock: its stone breaks there), 3.5, 7.5 and 11.5
    lvl.point("boss4", 5.5, TOP)
    lvl.row("coin", 5, 15, count=6, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss4.tmj"))
