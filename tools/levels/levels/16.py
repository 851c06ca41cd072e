#!/usr/bin/env python3
"""Level 16 (autumn): a mace corridor with checkpoints, and the key for the gate at its end.

Under a long low roof hang maces. In the first hall they fall together: wait for the drop, then
roll while they are up. In the second hall they fall in turn, so the ball stops in the gaps
between them; the door key lies in that hall, and the gate after it stays shut without the key.
A checkpoint stands before each hall and between them.

usage: 16.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 350
ROOF = 6.3            # the top of the roof ledges; their underside is 0.8 lower
MOUNT = ROOF - 0.8

# One mace cycle lasts WAIT_START + MOVE + WAIT_END + MOVE. Maces of the same sum keep in step;
# swapping the two waits puts a mace half a cycle off its neighbour.
MOVE = 1.2
TOGETHER = dict(m_timeWaitStart=2.0, m_timeMove=MOVE, m_timeWaitEnd=1.5)
FIRST = dict(m_timeWaitStart=1.0, m_timeMove=MOVE, m_timeWaitEnd=2.6)
SECOND = dict(m_timeWaitStart=2.6, m_timeMove=MOVE, m_timeWaitEnd=1.0)


def build():
    lvl = Level(theme="autumn")

    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(18).slope(5, 1).flat(4).slope(5, -1).flat(160)
    g.pit(4)                                  # a small spiked pit after the gate (x 192)
    g.flat(30).slope(8, 2).flat(8).slope(8, -2)   # a hill on the way home (x 226-250)
    g.flat(RIGHT - 250).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)
    lvl.rect("pit-spikes", 192, BOTTOM, 4, 0.5)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.row("coin", 10, 16, count=4, lift=0.8)
    lvl.arc("coin", (19, 1.2), (31, 1.2), 1.8, 5)

    # The first hall: three maces that fall together.
    lvl.on_ground("checkpoint", 40)
    lvl.rect("hint", 41, 0, 5, 3, m_time=0)
    lvl.ledge(46, ROOF, 40)
    for x in (52, 63, 74):
        lvl.point("mace", x, MOUNT, **TOGETHER)
    lvl.row("coin", 55, 60, y=0.8, count=3)
    lvl.point("star", 68.5, 1.0)
    lvl.row("coin", 77, 82, y=0.8, count=3)

    # The second hall: maces that fall in turn; the key lies in the middle of it.
    lvl.on_ground("checkpoint", 96)
    lvl.point("ads-heart", 92, 2.0)
    lvl.ledge(100, ROOF, 56)
    maces = [(106, FIRST), (116, SECOND), (126, FIRST), (136, SECOND), (146, FIRST)]
    for x, timing in maces:
        lvl.point("mace", x, MOUNT, **timing)
    lvl.point("key-door", 121, 0.9, m_key="hall")
    lvl.point("star", 131, 1.0)
    lvl.row("coin", 109, 113, y=0.8, count=3)
    lvl.row("coin", 139, 143, y=0.8, count=3)

    # The gate that the key opens, then the way home.
    lvl.on_ground("checkpoint", 160)
    lvl.on_ground("gate", 168, m_key="hall")
    lvl.row("coin", 172, 188, count=6, lift=0.8)
    lvl.arc("coin", (190, 1), (198, 1), 2.0, 5)
    lvl.on_ground("star", 205, lift=1.0)
    lvl.row("coin", 210, 250, count=12, lift=0.8)
    lvl.row("coin", 256, 340, count=20, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
