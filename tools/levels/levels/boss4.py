#!/usr/bin/env python3
"""Boss 4, the Cave Spider: a low cave, the goal at the left end. The spider scuttles along the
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
    # the cave's rock: its ceiling, and in the right border where the rightmost marker's stone breaks
    lvl.polygon("ground", [(LEFT, TOP), (RIGHT + 1.5, TOP), (RIGHT + 1.5, TOP + 2), (LEFT, TOP + 2)])
    lvl.polygon("wall", [(RIGHT, 0), (RIGHT + 1.5, 0), (RIGHT + 1.5, TOP), (RIGHT, TOP)])
    lvl.on_ground("player", RIGHT - 1.5, lift=0.55)
    # it runs to the right wall, where the ball waits; its markers fall at x 8.5, 12.5, 16.5 and
    # 20.5 (in the rock: that stone breaks there)
    lvl.point("boss4", RIGHT - 5.5, TOP)
    lvl.row("coin", 5, 15, count=6, lift=0.8)
    # the camera draws back for the whole fight, so the boss stays in view
    lvl.rect("zoom-zone", LEFT, 0, RIGHT - LEFT, 8)
    lvl.on_ground("home", LEFT + 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss4.tmj"))
