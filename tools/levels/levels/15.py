#!/usr/bin/env python3
"""Level 15 (summer): sliding doors and plates in sequence.

Each door is held open by a crate on its plate, and the crate for the next plate only gets there
through the door before it. Two crates pushed as a train: the front one stops against the first
door, drops into the notch before it and opens it; the rear one goes over it, through that door,
into the notch before the second. Then a crate pushed against a step opens the door on the step, behind which waits the crate
for a plate down the far side. A last crate against a step on the way home.

usage: 15.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 462
SINK = 0.47          # a plate's button stands this high: its slot sinks it flush with the ground
CRATE_NOTCH = 1.35   # a notch as deep as a crate on a pressed plate: the crate fills it flush,
                     # and 1.1 wide, so that the next crate cannot tip into it beside the first
SLIDE = {"BoxCollider2D.friction": 0.1}   # a crate that slides off the ball into its notch


def build():
    lvl = Level(theme="summer")

    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(20).slope(6, 1.5).flat(6).slope(6, -1.5)          # a hill after the start (x 20-38)
    g.flat(22).notch(1.1, CRATE_NOTCH)                              # the first notch (x 60)
    g.flat(12.9).notch(1.1, CRATE_NOTCH)                            # the second notch (x 74)
    g.flat(18.9)
    g.flat(5)
    g.flat(28.7).notch(1.3, SINK).up(2).flat(16)           # the step (x 129)
    g.slope(8, -2).flat(8).notch(1.1, CRATE_NOTCH)                  # down the far side to the third notch (x 161)
    g.flat(42)
    g.flat(12)
    g.pit(4)                                                # a spiked pit (x 216)
    g.flat(28.7).notch(1.3, SINK).up(2).flat(24)            # a last crate against a step (x 250)
    g.slope(8, -2)
    g.flat(RIGHT - 282).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.row("coin", 10, 18, count=4, lift=0.8)
    lvl.arc("coin", (21, 1.0), (37, 1.0), 2.2, 7)

    # Two crates in a row: the front one fills the first notch, the rear one goes on through.
    lvl.on_ground("checkpoint", 42)
    lvl.rect("hint", 44, 0, 6, 3, m_time=0)
    lvl.on_ground("box", 51, lift=0.5, props=SLIDE)
    lvl.on_ground("box", 52.05, lift=0.5, props=SLIDE)
    lvl.point("plate", 60.55, -CRATE_NOTCH, m_key="door-1")
    lvl.on_ground("door", 61.475, m_key="door-1")
    lvl.point("plate", 74.55, -CRATE_NOTCH, m_key="door-2")
    lvl.on_ground("door", 75.475, m_key="door-2")
    lvl.on_ground("star", 82, lift=1.0)
    lvl.row("coin", 86, 92, count=4, lift=0.8)
    lvl.row("coin", 94, 100, count=3, lift=0.8)
    lvl.point("ads-magnet", 14, 3.0)   # a jump up takes the offer

    # A crate against the step opens the door up there; the next crate waits behind it.
    lvl.on_ground("checkpoint", 110)
    lvl.on_ground("box", 116, lift=0.5)
    lvl.point("plate", 128.35, -SINK, m_key="door-3")
    lvl.on_ground("door", 135, m_key="door-3")
    lvl.on_ground("box", 140, lift=0.5, props=SLIDE)
    lvl.row("coin", 137, 139, count=2, lift=1.8)
    lvl.on_ground("star", 132.5, lift=1.0)
    lvl.point("plate", 161.55, -CRATE_NOTCH, m_key="door-4")
    lvl.on_ground("door", 162.475, m_key="door-4")
    lvl.on_ground("star", 175, lift=1.0)
    lvl.row("coin", 180, 204, count=8, lift=0.8)
    lvl.arc("coin", (213, 1), (222, 1), 2.0, 5)
    lvl.rect("pit-spikes", 216, BOTTOM, 4, 0.5)

    # A last crate against the step holds the door on it.
    lvl.on_ground("checkpoint", 226)
    lvl.on_ground("box", 238, lift=0.5)
    lvl.point("plate", 249.35, -SINK, m_key="door-5")
    lvl.on_ground("door", 258, m_key="door-5")
    lvl.row("coin", 262, 272, count=4, lift=0.8)
    lvl.row("coin", 290, 452, count=27, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
