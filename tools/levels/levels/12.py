#!/usr/bin/env python3
"""Level 12: door keys. A gate stands shut until the ball brings its key: first a key on the way
to its gate, then a key at the end of a run of saws, then a key over a pit with a saw rising out
of it. Each gate opens when its key flies in from the ball's keys.

usage: 12.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 430


def build():
    lvl = Level(theme="winter")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(56)                                                   # a key, then its gate
    g.up(1.5).flat(14).up(1.5).flat(14).up(1.5).flat(20)         # three steps, a blade on each
    g.slope(10, -4.5).flat(40)                                   # down to the second gate
    g.pit(4).flat(26)                                            # a pit with a blade
    g.pit(5).flat(30)                                            # the key over the last pit
    g.up(1.5).flat(26).slope(8, -1.5)
    g.flat(37).pit(4).flat(40)                                   # the last key over a blade
    g.flat(RIGHT - g.x).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)

    # A key on the way, and its gate: the gate opens when the key flies in.
    lvl.row("coin", 9, 15, count=3, lift=0.8)
    lvl.rect("hint", 15, 0, 5, 3, m_time=0.2)
    lvl.point("key-door", 20, 0.9, m_key="ice")
    lvl.row("coin", 24, 36, count=4, lift=0.8)
    lvl.on_ground("gate", 42, m_key="ice")
    lvl.rect("hint", 36, 0, 5, 3, m_time=0.2)
    lvl.on_ground("star", 47, lift=0.6)

    # Up three steps, a blade rising and falling over the edge of each: the key waits at the top.
    lvl.on_ground("checkpoint", 52)
    for i, x in enumerate((56, 70, 84)):
        top = 1.5 * (i + 1)
        lvl.path("saw", [(x + 3.5, top + 0.8), (x + 3.5, top + 4.2)], m_moveTime=2.0)
        lvl.row("coin", x + 6, x + 12, count=3, lift=0.8)
    lvl.on_ground("key-treasure", 100, lift=0.8)
    lvl.on_ground("key-door", 106, lift=0.9, m_key="frost")
    lvl.point("ads-heart", 122, 3.6)
    lvl.row("coin", 112, 118, count=3, lift=0.8)
    lvl.on_ground("star", 130, lift=0.6)
    lvl.on_ground("gate", 140, m_key="frost")

    # A blade rising out of a pit, then the last key over the next pit.
    lvl.on_ground("checkpoint", 148)
    lvl.path("saw", [(156, 3.6), (156, -5.0)], m_moveTime=2.0)
    lvl.rect("pit-spikes", 154, BOTTOM, 4, 0.5)
    lvl.arc("coin", (150, 1.5), (162, 1.5), 2.2, 5)
    lvl.point("key-door", 186.5, 3.0, m_key="snow")
    lvl.rect("pit-spikes", 184, BOTTOM, 5, 0.5)
    lvl.arc("coin", (178, 1.5), (195, 1.5), 2.2, 6)
    lvl.on_ground("gate", 212, m_key="snow")
    lvl.on_ground("star", 246, lift=0.6)
    lvl.row("coin", 236, 256, count=6, lift=0.8)
    lvl.row("coin", 258, 286, count=6, lift=0.8)

    # The last key hangs over a pit that a blade rises out of: take it while the blade is down.
    lvl.on_ground("checkpoint", 276)
    lvl.path("saw", [(292, -5.0), (292, 3.4)], m_moveTime=2.0)
    lvl.rect("pit-spikes", 290, BOTTOM, 4, 0.5)
    lvl.point("key-door", 292, 2.6, m_key="hail")
    lvl.on_ground("gate", 318, m_key="hail")
    lvl.row("coin", 324, 420, count=16, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
