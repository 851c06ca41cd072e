#!/usr/bin/env python3
"""Level 19, "the lift": elevators that wait at the top of their shafts and come down while the
ball stands on the plate beside them. Roll onto the plate, wait for the floor, roll on: leaving
the plate sends the floor back up, with the ball. Twice, the second shaft higher, then a short
run down to the goal.

usage: 19.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 26, 156
FLOOR = 0.66     # an elevator's floor rests this far above its point: sink the point so much
CLEARANCE = 1.1  # the floor travels its shaft's height less this
PLATE = 0.42     # a plate's button stands this high: in a notch so deep the ball rolls onto it
GAP = 0.55       # ground between the plate and the kerb: a ball held against the kerb stands on
                 # the ground (a ball pressing a wall from the button could not jump), still on
                 # the plate's sensor


def lift(lvl, g, rise, time, key, coins):
    """At the outline's end: a plate in its notch, a kerb, and a shaft whose floor waits at the
    top, `rise` above, comes down while the plate is pressed and goes back up when it is left."""
    x, y = g.x, g.y
    g.notch(1.2, PLATE).flat(GAP)
    g.up(1).flat(0.8).down(1 + FLOOR).flat(2.5).up(FLOOR + rise)
    shaft = x + 1.2 + GAP + 0.8 + 1.25
    lvl.point("plate", x + 0.6, y - PLATE, m_key=key)
    lvl.point("elevator", shaft, y - FLOOR, m_key=key, m_topToBot=True, m_height=rise + CLEARANCE, m_time=time)
    lvl.points("coin", [(shaft, y + h) for h in coins])
    return shaft


def build():
    lvl = Level(theme="summer")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(20.8)
    # The first lift, 5 up (plate at 21.4, shaft 23.35..25.85), and the star on the way up.
    shaft = lift(lvl, g, 5, 4, "lift-1", (1.5, 2.7))
    lvl.point("star", shaft, 4.1)
    g.flat(20.25)
    # The second, 7 higher (plate at 46.7, shaft 48.65..51.15).
    lift(lvl, g, 7, 5, "lift-2", (8, 9.5, 11))
    g.flat(13.45)                  # the high ledge (12 up)
    g.slope(16, -12).flat(16)      # down to the valley, stopped by a step
    g.up(1.5).flat(2)              # the step, x 96.6..98.6
    g.pit(3, dy=-1.5)              # a spiked pit, x 98.6..101.6
    g.flat(9).slope(6, 2).flat(4).slope(6, -2).flat(RIGHT - 126.6).close()   # a hill before home
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.row("coin", 9, 18, lift=0.8, count=5)
    lvl.on_ground("ads-heart", 13.5, lift=3.2)

    lvl.rect("hint", 19, 0, 4, 3)  # over the first plate

    lvl.on_ground("checkpoint", 30)
    lvl.on_ground("key-treasure", 41, lift=0.6)
    lvl.row("coin", 33, 44, lift=0.8, count=6)

    lvl.on_ground("star", 58, lift=0.6)
    lvl.row("coin", 66, 79, count=6, lift=0.8)
    lvl.on_ground("checkpoint", 88)
    lvl.rect("pit-spikes", 98.6, BOTTOM, 3, 0.5)
    lvl.arc("coin", (97.6, 2.5), (102.6, 1), 1.5, 4)
    lvl.on_ground("star", 113.6, lift=1.2)
    lvl.row("coin", 104, 109, count=3, lift=0.8)
    lvl.row("coin", 126, 146, count=6, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
