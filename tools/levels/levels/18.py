#!/usr/bin/env python3
"""Level 18 (spring): the hazards world's finale, every hazard and mechanism on one way home.

Spikes on the ground to jump; up a wall to the door key behind a saw; up another wall to a hall
of maces falling in turn, a spike at its end; a lever that opens a door; a crate to push into the
notch whose plate holds the next door open; down under falling spikes into a valley with a saw;
the gate that the key opens and a thorny pillar; then a second lever, spikes, two maces falling
together, and a crate on a plate that opens the last gate. A checkpoint before each part.

usage: 18.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -12, 20, 470
SINK = 0.47          # a plate's button stands this high
CRATE_NOTCH = 1.35   # a notch as deep as a crate on a pressed plate: the crate fills it flush
ROOF = 6.3
SAW_LIFT = 0.75


def build():
    lvl = Level(theme="spring")

    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(44).up(2).flat(28).up(1.5)    # walls to climb from a standstill: to the saw, to the maces
    g.flat(34).slope(6, -3.5)            # the hall of maces up there (x 72-106), and down
    g.flat(38).notch(1.1, CRATE_NOTCH)   # the crate's notch, its door right after it (x 150)
    g.flat(38.9)                         # (x 151.1-190)
    g.slope(20, -4).flat(10).slope(14, 4)  # down under the spikes, the valley's saw (x 190-234)
    g.flat(102).up(1.5).flat(26)         # a wall up to the second hall of maces (x 336-362)
    g.slope(4, -1.5).flat(12.7)
    g.notch(1.3, SINK).up(2)             # a last crate against a step (x 380)
    g.flat(40).slope(6, -2)
    g.flat(RIGHT - 426).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55, ground=g)
    lvl.on_ground("level-sign", 6.5, ground=g)
    lvl.row("coin", 10, 18, count=4, lift=0.8, ground=g)

    # Spikes on the ground.
    lvl.rect("spike-strip", 24, 0, 3, 0.5)
    lvl.arc("coin", (22, 1.2), (29, 1.2), 2.0, 4)

    # Up a wall; the door key behind a saw.
    lvl.on_ground("checkpoint", 40, ground=g)
    lvl.path("saw", [(55, 2 + SAW_LIFT), (58, 2 + SAW_LIFT)], m_moveTime=0.8)
    lvl.point("key-door", 70.3, 2.9, m_key="home-gate")
    lvl.point("ads-coin", 13, 3.0, m_quantity=20)   # a jump up takes the offer

    # A hall of maces falling in turn, a spike hanging at its end.
    lvl.on_ground("checkpoint", 68, ground=g)
    lvl.ledge(76, 3.5 + ROOF, 30)
    lvl.point("mace", 82, 3.5 + ROOF - 0.8, m_timeWaitStart=1.0, m_timeMove=1.2, m_timeWaitEnd=2.6)
    lvl.point("mace", 92, 3.5 + ROOF - 0.8, m_timeWaitStart=2.6, m_timeMove=1.2, m_timeWaitEnd=1.0)
    lvl.point("spike-fall", 101, 3.5 + ROOF - 0.8)
    lvl.point("star", 87, 4.5)

    # A lever that opens the door after it.
    lvl.on_ground("checkpoint", 112, ground=g)
    lvl.on_ground("lever", 118, m_keys=["lever-door"], m_invert=True, m_syncKey="first-lever", ground=g)
    lvl.on_ground("door", 126, m_key="lever-door", ground=g)
    lvl.row("coin", 128, 134, count=3, lift=0.8, ground=g)

    # A crate pushed into the notch holds the next door open.
    lvl.on_ground("box", 140, lift=0.5, ground=g, props={"BoxCollider2D.friction": 0.1})
    lvl.point("plate", 150.55, -CRATE_NOTCH, m_key="plate-door")
    lvl.on_ground("door", 151.475, m_key="plate-door", ground=g)
    lvl.on_ground("star", 165, lift=1.0, ground=g)
    lvl.point("key-treasure", 176, 2.6)

    # Down under falling spikes into a valley with a saw across its floor.
    lvl.on_ground("checkpoint", 184, ground=g)
    lvl.ledge(192, 4.8 + 0.8, 16)
    for x in (194, 198, 202, 206):
        lvl.point("spike-fall", x, 4.8)
    lvl.row("coin", 194, 206, count=4, lift=0.8, ground=g)
    lvl.path("saw", [(212, -4 + SAW_LIFT), (218, -4 + SAW_LIFT)], m_moveTime=1.4)
    lvl.on_ground("star", 226, lift=1.0, ground=g)
    lvl.row("coin", 222, 232, count=3, lift=0.8, ground=g)
    lvl.row("coin", 240, 256, count=5, lift=0.8, ground=g)

    # The gate for the key from the start.
    lvl.on_ground("gate", 262, m_key="home-gate", ground=g)
    lvl.row("coin", 278, 290, count=4, lift=0.8, ground=g)
    lvl.on_ground("pillar", 272, ground=g)
    lvl.arc("coin", (269, 1.2), (275, 1.2), 2.2, 3)

    # A second lever and its door, spikes on the ground, and two maces that fall together.
    lvl.on_ground("checkpoint", 292, ground=g)
    lvl.on_ground("lever", 300, m_keys=["lever-door-2"], m_invert=True, m_syncKey="second-lever", ground=g)
    lvl.on_ground("door", 308, m_key="lever-door-2", ground=g)
    lvl.rect("spike-strip", 318, 0, 3, 0.5)
    lvl.arc("coin", (315, 1.2), (324, 1.2), 2.0, 4)
    lvl.on_ground("checkpoint", 334, ground=g)
    lvl.ledge(340, 1.5 + ROOF, 22)
    for x in (346, 354):
        lvl.point("mace", x, 1.5 + ROOF - 0.8, m_timeWaitStart=2.0, m_timeMove=1.2, m_timeWaitEnd=1.5)
    lvl.point("spike-fall", 360, 1.5 + ROOF - 0.8)
    lvl.row("coin", 348, 352, y=2.3, count=3)

    # A crate against the step opens the gate up there for good.
    lvl.on_ground("box", 375.5, lift=0.5, ground=g)
    lvl.point("plate", 379.35, -SINK, m_key="plate-gate")
    lvl.on_ground("gate", 390, m_key="plate-gate", ground=g)
    lvl.row("coin", 394, 418, count=8, lift=0.8, ground=g)
    lvl.row("coin", 430, 460, count=8, lift=0.8, ground=g)
    lvl.on_ground("home", RIGHT - 1, ground=g)
    return lvl


if __name__ == "__main__":
    main(build)
