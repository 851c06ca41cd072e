#!/usr/bin/env python3
"""Level 13: levers. Rolling over a lever opens the sliding door of its key: first a door on the
way, then a door standing at the far edge of a pit (shut, it throws the ball back into the pit),
then a lever up on a ledge, then one lever for two doors over two pits.

usage: 13.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 482
D = 22  # the room between the two doors of one lever


def build():
    lvl = Level(theme="spring")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(64).up(1.5).flat(14)                  # a lever and its door; a step up to a pit
    g.pit(4).flat(40).slope(6, -1.5).flat(4).up(2).flat(22).down(2).flat(24)    # the door over the pit; a lever on a ledge
    g.pit(4).flat(24)                            # its door over a pit
    g.up(1.5).flat(12).pit(4).flat(18 + D).pit(4)    # one lever, two doors over two pits
    g.flat(26).slope(6, -1.5)
    g.flat(6).up(1.5).flat(18).slope(30, -3.5).flat(10).pit(4)  # a lever at the top of a hill
    g.flat(40)
    g.flat(RIGHT - g.x).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)

    # A lever on the way opens the door after it.
    lvl.row("coin", 9, 14, count=3, lift=0.8)
    lvl.rect("hint", 13, 0, 5, 3, m_time=0.2)
    lvl.on_ground("lever", 20, m_keys=["meadow"], m_syncKey="meadow", m_invert=True)
    lvl.on_ground("door", 30, m_key="meadow")
    lvl.row("coin", 33, 45, count=4, lift=0.8)

    # The next lever opens a door at the far side of a pit: it is open by the time the ball
    # has climbed the step and jumped.
    lvl.on_ground("lever", 52, m_keys=["brook"], m_syncKey="brook", m_invert=True)
    lvl.on_ground("checkpoint", 58)
    lvl.rect("hint", 72, 1.5, 5, 3, m_time=0.1)
    lvl.rect("pit-spikes", 78, BOTTOM, 4, 0.5)
    lvl.on_ground("door", 83, m_key="brook")
    lvl.arc("coin", (74, 2.5), (84, 2.5), 2.2, 5)
    lvl.on_ground("star", 104, lift=0.6)
    lvl.point("ads-coin", 114, 5.0, m_quantity=20)

    # A lever up on a ledge: jump up, roll over it, drop down, through its door over the pit.
    lvl.on_ground("checkpoint", 118)
    lvl.on_ground("lever", 148, m_keys=["hill"], m_syncKey="hill", m_invert=True)
    lvl.row("coin", 141, 146, count=3, lift=0.8)
    lvl.on_ground("star", 151, lift=0.6)
    lvl.rect("pit-spikes", 178, BOTTOM, 4, 0.5)
    lvl.on_ground("door", 183, m_key="hill")
    lvl.arc("coin", (174, 1.5), (184, 1.5), 2.2, 5)

    # One lever, two doors, each over a pit.
    lvl.on_ground("checkpoint", 190)
    lvl.on_ground("lever", 196, m_keys=["pond", "reed"], m_syncKey="pond", m_invert=True)
    lvl.rect("pit-spikes", 218, BOTTOM, 4, 0.5)
    lvl.on_ground("door", 223, m_key="pond")
    lvl.rect("pit-spikes", 240 + D, BOTTOM, 4, 0.5)
    lvl.on_ground("door", 245 + D, m_key="reed")
    lvl.arc("coin", (214, 3.5), (224, 3.5), 2.2, 5)
    lvl.row("coin", 228, 232 + D, count=4, lift=0.8)
    lvl.arc("coin", (236 + D, 3.5), (246 + D, 3.5), 2.2, 5)
    lvl.on_ground("star", 267 + D, lift=0.6)
    lvl.row("coin", 277 + D, 287 + D, count=3, lift=0.8)

    # A lever at the top of a hill opens a door over the pit at its foot while the ball rolls.
    lvl.on_ground("checkpoint", 279 + D)
    lvl.on_ground("lever", 298 + D, m_keys=["lark"], m_syncKey="lark", m_invert=True)
    lvl.row("coin", 302 + D, 328 + D, count=7, lift=0.8)
    lvl.rect("pit-spikes", 340 + D, BOTTOM, 4, 0.5)
    lvl.on_ground("door", 345 + D, m_key="lark")
    lvl.arc("coin", (336 + D, -1), (346 + D, -1), 2.2, 5)
    lvl.row("coin", 350 + D, 450 + D, count=16, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
