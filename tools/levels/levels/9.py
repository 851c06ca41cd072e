#!/usr/bin/env python3
"""Level 9: saws. Blades that run along their tracks, met one at a time at the foot of a step,
where the ball stands still and can watch a blade before it goes: one rising and falling over the
step's edge, one in a pit, one sweeping the air above a step, then a pair.

usage: 9.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 530


def build():
    lvl = Level(theme="spring")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(20).up(1.5).flat(24).slope(6, -1.5).flat(16)      # the first blade's step
    g.pit(4).flat(22)                                          # a small pit at full speed
    g.up(1.5).flat(16).pit(4)                                  # a step, and the blade in the pit
    g.flat(18).slope(6, -1.5).flat(24)
    g.up(1.5).flat(24).slope(8, -1.5).flat(14)                 # the blade sweeping the air
    g.pit(4).flat(14).slope(16, -2).flat(16)
    g.up(1.5).flat(34).slope(6, -1.5)                          # the pair of blades
    g.flat(24).up(1.5).flat(14).up(1.5).flat(14).up(1.5).flat(24)   # three steps, three blades
    g.slope(10, -4.5).flat(18).pit(4).flat(36)                 # a pit with a blade again
    g.up(2).flat(30).slope(6, -2)                              # a blade in the air again
    g.flat(RIGHT - g.x).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)

    # A blade rising and falling over the edge of the first step: wait at its foot, go while it
    # is up.
    lvl.row("coin", 9, 17, count=5, lift=0.8)
    lvl.rect("hint", 14, 0, 6, 3, m_time=0.3)
    lvl.path("saw", [(23.5, 2.3), (23.5, 5.6)], m_moveTime=1.0)
    lvl.row("coin", 27, 42, count=6, lift=0.8)
    lvl.on_ground("star", 35, lift=0.6)

    lvl.arc("coin", (64, 1), (72, 1), 2.2, 5)
    lvl.rect("pit-spikes", 66, BOTTOM, 4, 0.5)
    lvl.on_ground("checkpoint", 86)

    # A blade coming up out of a pit after a step.
    lvl.path("saw", [(110, -2.5), (110, 4.8)], m_moveTime=1.2)
    lvl.rect("pit-spikes", 108, BOTTOM, 4, 0.5)
    lvl.row("coin", 96, 106, count=4, lift=0.8)
    lvl.arc("coin", (106, 2.5), (114, 2.5), 2.0, 5)

    # A blade sweeping the air above the next step: go while it is away.
    lvl.path("saw", [(156, 3.4), (168, 3.4)], m_moveTime=1.5)
    lvl.on_ground("star", 174, lift=0.6)
    lvl.point("ads-heart", 178, 4.8)
    lvl.row("coin", 164, 182, count=7, lift=0.8)

    lvl.arc("coin", (204, 1), (212, 1), 2.2, 5)
    lvl.rect("pit-spikes", 206, BOTTOM, 4, 0.5)
    lvl.on_ground("checkpoint", 220)
    lvl.row("coin", 226, 238, count=5, lift=0.8)

    # Two blades, one up while the other is down.
    lvl.path("saw", [(259.5, 0.3), (259.5, 3.8)], m_moveTime=1.0)
    lvl.path("saw", [(264.5, 3.8), (264.5, 0.3)], m_moveTime=1.0)
    lvl.row("coin", 268, 288, count=6, lift=0.8)
    lvl.on_ground("star", 282, lift=0.6)

    # Three steps, a blade over each edge; a blade in a pit; one more in the air.
    lvl.on_ground("checkpoint", 312)
    for x, top in ((320, -0.5), (334, 1.0), (348, 2.5)):
        lvl.path("saw", [(x + 3.5, top + 0.8), (x + 3.5, top + 4.2)], m_moveTime=1.0)
        lvl.row("coin", x + 6, x + 12, count=3, lift=0.8)
    lvl.row("coin", 362, 370, count=3, lift=0.8)
    lvl.path("saw", [(402, -4.5), (402, 2.8)], m_moveTime=1.2)
    lvl.rect("pit-spikes", 400, BOTTOM, 4, 0.5)
    lvl.arc("coin", (396, -1), (408, -1), 2.4, 5)
    lvl.path("saw", [(436, 1.9), (448, 1.9)], m_moveTime=1.5)
    lvl.row("coin", 446, 466, count=6, lift=0.8)
    lvl.row("coin", 474, 520, count=10, lift=0.8)
    lvl.on_ground("home", RIGHT - 1)
    return lvl


if __name__ == "__main__":
    main(build)
