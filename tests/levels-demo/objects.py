#!/usr/bin/env python3
"""A demo level of the level objects that hurt and that open the way, one after another: a door key
and its gate, a saw on the ground, a lever and its sliding door, a mace and a falling spike under a
ceiling, a spike strip, a pillar, a pressure plate and its gate. Not a campaign level: its replay
(objects.script) plays every kind end to end in CI, and the screenshots in docs/screenshots are
taken on it.

usage: objects.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
from tmjgen import Level  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 156


def build():
    lvl = Level(theme="summer")
    lvl.ground(0, 0, bottom=BOTTOM).flat(RIGHT).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)
    lvl.on_ground("player", 3, lift=0.55)

    # A key on the way, and its gate: the ball is stopped until the key has flown in.
    lvl.point("key-door", 20, 0.9, m_key="gold")
    lvl.on_ground("gate", 30, m_key="gold")

    # A saw running along the ground: jump it.
    lvl.path("saw", [(39, 0.8), (45, 0.8)], m_moveTime=1.5)

    # A mirrored lever, pushed over from the left, opens the sliding door after it.
    lvl.on_ground("lever", 65, m_keys=["lift"], m_invert=True)
    lvl.on_ground("door", 71, m_key="lift")
    lvl.on_ground("checkpoint", 75)

    # Under a ceiling: a mace, then a spike that falls just behind the ball.
    lvl.ledge(79, 6.3, 16)
    lvl.point("mace", 84, 5.5, m_timeWaitStart=1.0, m_timeMove=1.2, m_timeWaitEnd=1.0)
    lvl.point("spike-fall", 91, 5.5, m_timeDelay=0.15)

    # Spikes on the ground, then a thorny pillar: jump them.
    lvl.rect("spike-strip", 102, 0, 4, 0.5)
    lvl.on_ground("pillar", 115)

    # A plate that opens the gate after it for good.
    lvl.on_ground("plate", 129, m_key="plate")
    lvl.on_ground("gate", 134, m_key="plate")

    lvl.point("star", 140, 1.2)
    lvl.on_ground("home", 155)
    return lvl


if __name__ == "__main__":
    level = build()
    if len(sys.argv) > 1:
        level.save(sys.argv[1])
    else:
        sys.stdout.write(level.text())
