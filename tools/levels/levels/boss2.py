#!/usr/bin/env python3
"""Boss 2, the Bullfrog: a flat arena between two walls, the goal at the right end. The frog leaps
20 high towards the ball (at most 5 units; a marker shows where it will land halfway through),
spits one glob along the floor on landing and is then stunned for 5 s: jump the glob, then land
on its head five times. Waiting at either wall, the ball sees it land 7.5 units away. The walls
stop the globs. The coins are hidden during the fight and pulled in by the magnet afterwards.

usage: boss2.py [OUT.tmj]   (default: content/levels/boss2.tmj)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from tmjgen import Level  # noqa: E402

LEFT, RIGHT, BOTTOM, TOP = 0, 23, -10, 25
WALL = 1      # thickness of the walls at both ends
HIGH = 7      # their height


def build():
    lvl = Level(theme="summer")
    g = lvl.ground(LEFT, 0, bottom=BOTTOM)
    g.flat(RIGHT - LEFT).close()
    lvl.borders(LEFT, RIGHT, BOTTOM, TOP)
    lvl.polygon("wall", [(LEFT, 0), (LEFT + WALL, 0), (LEFT + WALL, HIGH), (LEFT, HIGH)])
    lvl.polygon("wall", [(RIGHT - WALL, 0), (RIGHT, 0), (RIGHT, HIGH), (RIGHT - WALL, HIGH)])
    lvl.on_ground("player", LEFT + WALL + 0.5, lift=0.55)
    lvl.on_ground("boss2", 14)
    lvl.row("coin", 4, 19, count=8, lift=0.8)
    lvl.on_ground("home", RIGHT - WALL - 1)
    return lvl


if __name__ == "__main__":
    build().save(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "content", "levels", "boss2.tmj"))
