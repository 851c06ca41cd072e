#!/usr/bin/env python3
"""A demo level of what carries and throws the ball, one after another: a spring at the foot of a
wall, a bridge of clouds over a spiked gap, an island that lifts the ball and a box up a wall, a
cable car over a spiked pit, and a pair of teleports through a wall too high to jump. Not a
campaign level: its replay (transport.script) plays every kind end to end in CI, and the
screenshots of the ball riding each carrier in docs/screenshots are taken on it.

usage: transport.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
from tmjgen import Level  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 24, 122


def build():
    lvl = Level(theme="spring")
    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(16).up(5).flat(10)        # a wall the spring throws the ball over, a plateau
    g.pit(5)                         # the gap the clouds bridge
    g.flat(7).slope(5, -5).flat(3)   # down to the island's shaft
    g.pit(2.4, dy=6)                 # the shaft, and the wall the island rides up
    g.flat(9.6)                      # a ledge to the cable car
    g.pit(18)                        # the pit it crosses
    g.flat(16).up(14).flat(1).down(14).flat(RIGHT - 93).close()  # a wall only a teleport passes
    lvl.borders(0, RIGHT, BOTTOM, TOP)
    for x, w in ((26, 5), (46, 2.4), (58, 18)):
        lvl.rect("pit-spikes", x, BOTTOM, w, 0.5)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("star", 8, lift=0.6)

    # Thrown up at the wall's foot, over the wall.
    lvl.on_ground("spring", 15.2)

    # Three clouds side by side, flush with the plateaus.
    for x in (26.9, 28.5, 30.1):
        lvl.point("cloud", x, 4.7)

    # The island waits at the foot of the wall (long enough for the ball to come), lifts it 6 up
    # to the ledge and waits there.
    lvl.on_ground("checkpoint", 44)
    lvl.path("island", [(47.2, 0), (47.2, 6)], m_moveTime=3, m_timeWait=10, m_spriteType="Spring")

    # A box on the ledge, pushed into the pit; a cable car from the ledge across it.
    lvl.point("box", 52, 6.5)
    lvl.path("cable-car", [(58.5, 9.2), (78.5, 9.2)])

    # Teleports through the wall.
    lvl.on_ground("checkpoint", 80)
    lvl.point("teleport", 89, 6.6, m_privateKey="back", m_publicKey="through", m_color="orange")
    lvl.point("teleport", 96, 6.6, m_privateKey="through", m_publicKey="back", m_color="orange")

    lvl.on_ground("home", 121)
    return lvl


if __name__ == "__main__":
    level = build()
    if len(sys.argv) > 1:
        level.save(sys.argv[1])
    else:
        print(level.text())
