#!/usr/bin/env python3
"""Level 14 (spring): a pressure plate held down by a loose box.

The ball first rolls over a plate that opens a gate for good. Then the plates hold sliding doors
open only while something stays on them: a crate pushed against a step rests on one, a crate
pushed into a shallow notch sits on another and bridges it, and a last crate stands on a plate at
the foot of a wall too high to jump alone, so it is both the weight and the step.

usage: 14.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 500
SINK = 0.47          # a plate's button stands this high: its slot sinks it flush with the ground
CRATE_NOTCH = 1.35   # a notch as deep as a crate on a pressed plate: the crate fills it flush


def build():
    lvl = Level(theme="spring")

    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(22.35).notch(1.3, SINK)                       # the first plate, flush with the ground
    g.flat(22.35)
    g.pit(4)                                             # a small spiked pit at full speed (x 46)
    g.flat(28.7).notch(1.3, SINK).up(2)                  # the first crate stops at the step (x 80)
    g.flat(20).slope(6, -2)
    g.flat(26).notch(1.3, CRATE_NOTCH)                    # the second crate drops into the notch (x 132)
    g.flat(33.7).notch(1.3, SINK).up(3)                  # the wall too high to jump alone (x 168.3)
    g.flat(14).slope(5, -3)
    g.flat(21)
    g.flat(8)
    g.pit(4)                                             # a small spiked pit (x 216)
    g.flat(10).up(1.5).flat(4).up(1.5)                   # two steps up to a ledge (x 230, 234)
    g.flat(22).down(3)                                   # and down (x 256)
    g.flat(62)                                           # the run home
    g.flat(10)
    g.pit(4)                                             # (x 328)
    g.flat(14).slope(6, 1.5).flat(4).slope(6, -1.5)      # (x 346-362)
    g.flat(40).slope(10, 2).flat(8).slope(10, -2)        # (x 402-430)
    g.flat(RIGHT - 430).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)
    lvl.rect("pit-spikes", 46, BOTTOM, 4, 0.5)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.row("coin", 10, 18, count=5, lift=0.8)

    # A plate opens the gate after it for good: roll over it.
    lvl.rect("hint", 20, 0, 6, 3, m_time=0)
    lvl.point("plate", 23, -SINK, m_key="gate-a")
    lvl.on_ground("gate", 30, m_key="gate-a")
    lvl.row("coin", 33, 43, count=6, lift=0.8)
    lvl.arc("coin", (44, 1), (52, 1), 2.0, 5)
    lvl.point("ads-coin", 37, 3.0, m_quantity=20)   # a jump up takes the offer

    # A crate pushed against the step rests on the plate: the door on the step stays open.
    lvl.on_ground("checkpoint", 64)
    lvl.rect("hint", 67, 0, 5, 3, m_time=0)
    lvl.on_ground("box", 73, lift=0.5)
    lvl.point("plate", 79.35, -SINK, m_key="door-a")
    lvl.row("coin", 82, 88, count=4, lift=0.8)
    lvl.on_ground("door", 91, m_key="door-a")
    lvl.on_ground("star", 95, lift=1.0)
    lvl.row("coin", 104, 110, count=4, lift=0.6)

    # A crate pushed into the notch presses the plate on its floor and bridges it.
    lvl.on_ground("checkpoint", 114)
    lvl.on_ground("box", 120, lift=0.5, props={"BoxCollider2D.friction": 0.1})
    lvl.point("plate", 132.65, -CRATE_NOTCH, m_key="door-b")
    lvl.on_ground("door", 133.7, m_key="door-b")   # the crate stops against it, over the notch
    lvl.on_ground("star", 142, lift=1.0)
    lvl.row("coin", 144, 150, count=4, lift=0.8)
    lvl.point("key-treasure", 173, 4.1)

    # The last crate is the weight on the plate and the step up the wall.
    lvl.on_ground("checkpoint", 157)
    lvl.rect("hint", 158, 0, 5, 3, m_time=0)
    lvl.on_ground("box", 166.3, lift=0.5)
    lvl.point("plate", 167.65, -SINK, m_key="door-c")
    lvl.on_ground("door", 178, m_key="door-c")
    lvl.row("coin", 170, 176, count=4, lift=0.8)
    lvl.row("coin", 180, 184, count=3, lift=0.8)
    lvl.row("coin", 190, 194, count=2, lift=0.8)
    lvl.row("coin", 198, 206, count=4, lift=0.8)
    lvl.arc("coin", (214, 1), (222, 1), 2.0, 5)
    lvl.rect("pit-spikes", 216, BOTTOM, 4, 0.5)

    # Up two steps and down the far side.
    lvl.on_ground("checkpoint", 226)
    lvl.row("coin", 231, 233, count=2, lift=0.8)
    lvl.row("coin", 238, 252, count=5, lift=0.8)
    lvl.arc("coin", (256, 3.5), (262, 1), 0.5, 3)
    lvl.on_ground("star", 279, lift=1.0)
    lvl.row("coin", 283, 293, count=4, lift=0.8)
    lvl.row("coin", 297, 317, count=7, lift=0.8)
    lvl.arc("coin", (326, 1), (334, 1), 2.0, 5)
    lvl.rect("pit-spikes", 328, BOTTOM, 4, 0.5)
    lvl.row("coin", 347, 361, count=5, lift=0.8)
    lvl.row("coin", 382, 398, count=5, lift=0.8)
    lvl.row("coin", 404, 428, count=8, lift=0.8)
    lvl.row("coin", 440, 490, count=10, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
