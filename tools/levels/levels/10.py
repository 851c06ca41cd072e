#!/usr/bin/env python3
"""Level 10: maces. Heads on chains hanging from ceilings drop to the ground, wait and rise
again: one seen from the foot of a step, a row of them that fall together, then a row that falls
one after another, a wave the ball follows. A checkpoint before each row.

usage: 10.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 560


def build():
    lvl = Level(theme="summer")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(24).up(1.5).flat(24).slope(6, -1.5).flat(18)        # the first mace's step
    g.pit(4).flat(24)                                            # a small pit at full speed
    g.up(1.5).flat(50).slope(8, -1.5).flat(20)                   # the row that falls together
    g.pit(4).flat(24)
    g.up(2).flat(56).slope(8, -2)                                # the wave
    g.flat(29).pit(4).flat(26)
    g.up(1.5).flat(50).slope(8, -1.5)                            # quick maces
    g.flat(32).pit(4).flat(26).up(1.5).flat(24).slope(8, -1.5)   # a last mace over a step
    g.flat(RIGHT - g.x).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.row("coin", 9, 21, count=5, lift=0.8)

    # One mace over the step: wait at its foot until the head is on its way up.
    lvl.ledge(22, 6.8, 14)
    lvl.point("mace", 30, 6.0)
    lvl.rect("hint", 19, 0, 5, 3, m_time=0.3)
    lvl.row("coin", 33, 45, count=5, y=2.3)

    lvl.arc("coin", (70, 1), (78, 1), 2.2, 5)
    lvl.rect("pit-spikes", 72, BOTTOM, 4, 0.5)

    # Five maces that fall together.
    lvl.on_ground("checkpoint", 94)
    lvl.ledge(101, 6.8, 46)
    for x in (108, 116, 124, 132, 140):
        lvl.point("mace", x, 6.0)
    lvl.point("key-treasure", 112, 2.3)
    lvl.point("star", 128, 2.1)
    lvl.row("coin", 104, 146, count=10, y=2.3)

    lvl.point("ads-coin", 168, 4.2, m_quantity=20)
    lvl.arc("coin", (176, 1), (184, 1), 2.2, 5)
    lvl.rect("pit-spikes", 178, BOTTOM, 4, 0.5)

    # Six maces falling one after another: the ball follows the wave.
    lvl.on_ground("checkpoint", 200)
    lvl.ledge(207, 7.3, 52)
    for i, x in enumerate((214, 222, 230, 238, 246, 254)):
        lvl.point("mace", x, 6.5, m_timeWaitStart=round(1.0 + 0.4 * i, 2), m_timeWaitEnd=round(3.0 - 0.4 * i, 2))
    lvl.row("coin", 210, 258, count=12, y=2.8)
    lvl.point("star", 242, 2.6)

    lvl.on_ground("star", 284, lift=0.6)
    lvl.row("coin", 272, 294, count=6, lift=0.8)
    lvl.arc("coin", (298, 1), (306, 1), 2.2, 5)
    lvl.rect("pit-spikes", 300, BOTTOM, 4, 0.5)

    # Three quicker maces.
    lvl.on_ground("checkpoint", 322)
    lvl.ledge(331, 6.8, 46)
    for x in (340, 352, 364):
        lvl.point("mace", x, 6.0, m_timeWaitStart=1.0, m_timeMove=1.2, m_timeWaitEnd=1.0)
    lvl.row("coin", 334, 376, count=10, y=2.3)
    lvl.row("coin", 392, 416, count=5, lift=0.8)
    lvl.arc("coin", (418, 1), (426, 1), 2.2, 5)
    lvl.rect("pit-spikes", 420, BOTTOM, 4, 0.5)
    lvl.on_ground("checkpoint", 444)
    lvl.ledge(448, 6.8, 16)
    lvl.point("mace", 456, 6.0)
    lvl.row("coin", 452, 472, count=5, y=2.3)
    lvl.row("coin", 486, 550, count=12, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
