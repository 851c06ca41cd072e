#!/usr/bin/env python3
"""Level 17 (winter): falling spikes over slopes, and saws running up and down them.

Spikes hang from small icy ledges above the hills and fall as soon as the ball passes under
them: downhill the ball outruns them, uphill it must not dawdle. Saws run along the slopes' faces
and across the valleys' floors: jump them as they come.

usage: 17.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tmjgen import Level  # noqa: E402
from common import main  # noqa: E402

BOTTOM, TOP, RIGHT = -14, 20, 520
SAW_LIFT = 0.75       # a blade's centre above the surface it runs on


def ceiling(lvl, ground, spikes, delay=0.0, gap=5.5):
    """A short icy ledge over each x of spikes, its underside gap above the ground there, with a
    spike hanging from it: the spike's tip stays above a jumping ball."""
    for sx in spikes:
        y = ground.y_at(sx) + gap
        lvl.ledge(sx - 1.2, y + 0.8, 2.4)
        lvl.point("spike-fall", sx, y, m_timeDelay=delay)


def slope_saw(lvl, ground, x0, x1, time):
    """A saw running along the ground from x0 to x1 and back."""
    pts = [(x, ground.y_at(x) + SAW_LIFT) for x in (x0, x1)]
    return lvl.path("saw", pts, m_moveTime=time)


def build():
    lvl = Level(theme="winter")

    g = lvl.ground(0, 0, bottom=BOTTOM)
    g.flat(26)                       # a spike shown from a standstill (x 14)
    g.slope(12, 3).flat(6)           # up the first hill (x 26-44)
    g.slope(24, -5).flat(6)          # a long run down under the spikes (x 44-74)
    g.slope(14, 3).flat(8)           # up again, a saw on the face (x 74-96)
    g.flat(4)
    g.flat(10)                       # the checkpoint (x 100-110)
    g.slope(14, -4).flat(8).slope(14, 4)   # a valley with a saw across its floor (x 110-146)
    g.flat(10)                       # (x 146-156)
    g.slope(20, -4).flat(4)          # down under spikes again (x 156-180)
    g.slope(16, 4).flat(8)           # up, a saw and spikes over the face (x 180-204)
    g.slope(10, -2)                  # (x 204-214)
    g.flat(10).up(2).flat(6)         # a wall to jump from a standstill (x 224)
    g.slope(20, -5).flat(6)          # down under spikes (x 230-256)
    g.slope(14, 4).flat(8)           # up past a saw (x 256-278)
    g.up(2).flat(10)                 # another wall (x 278)
    g.slope(24, -6).flat(10)         # a long slope under late spikes, a saw across the floor (x 288-322)
    g.slope(12, 3)                   # (x 322-334)
    g.flat(30).slope(10, 2).flat(8).slope(10, -2)   # a last snowy hill on the way home (x 364-392)
    g.flat(RIGHT - 392).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55, ground=g)
    lvl.on_ground("level-sign", 6.5, ground=g)

    # One spike over the flat start: the ball sees it fall from a standstill.
    ceiling(lvl, g, [14])
    lvl.rect("hint", 9, 0, 4, 3, m_time=0)
    lvl.row("coin", 17, 24, count=4, lift=0.8, ground=g)

    # Up the first hill and down the long slope under a row of spikes.
    lvl.row("coin", 28, 38, count=4, lift=0.8, ground=g)
    lvl.on_ground("checkpoint", 41, ground=g)
    ceiling(lvl, g, [48, 51.5, 55, 58.5, 62, 65.5])
    lvl.row("coin", 47, 67, count=6, lift=0.9, ground=g)
    lvl.on_ground("star", 71, lift=1.0, ground=g)

    # A saw running up and down the next face.
    slope_saw(lvl, g, 80, 86, 2.4)
    lvl.row("coin", 76, 86, count=3, lift=2.4, ground=g)
    lvl.row("coin", 92, 102, count=4, lift=0.8, ground=g)
    lvl.point("ads-coin", 88, 5.0, m_quantity=20)

    # A valley with a saw across its floor.
    lvl.on_ground("checkpoint", 104, ground=g)
    lvl.path("saw", [(125, -3 + SAW_LIFT), (131, -3 + SAW_LIFT)], m_moveTime=1.6)
    lvl.row("coin", 112, 121, count=3, lift=0.8, ground=g)
    lvl.on_ground("star", 138, lift=1.0, ground=g)
    lvl.row("coin", 136, 145, count=3, lift=0.8, ground=g)

    # Down under the spikes, over a saw at the bottom, and up under spikes that fall late.
    lvl.on_ground("checkpoint", 150, ground=g)
    ceiling(lvl, g, [160, 163.5, 167, 170.5])
    lvl.row("coin", 160, 172, count=4, lift=0.8, ground=g)
    lvl.path("saw", [(176.6, -3 + SAW_LIFT), (179.4, -3 + SAW_LIFT)], m_moveTime=0.9)
    ceiling(lvl, g, [189, 193], delay=0.3)
    lvl.on_ground("star", 200, lift=1.0, ground=g)
    lvl.row("coin", 214, 222, count=3, lift=0.8, ground=g)

    # Walls to climb from a standstill, each followed by a run down under spikes and a saw.
    lvl.on_ground("checkpoint", 221, ground=g)
    ceiling(lvl, g, [234, 237.5, 241, 244.5])
    lvl.row("coin", 232, 248, count=5, lift=0.8, ground=g)
    lvl.path("saw", [(251, -4 + SAW_LIFT), (255, -4 + SAW_LIFT)], m_moveTime=1.0)
    lvl.row("coin", 258, 268, count=3, lift=2.4, ground=g)
    lvl.on_ground("checkpoint", 275, ground=g)
    ceiling(lvl, g, [292, 295.5, 299, 302.5, 306], delay=0.2)
    lvl.row("coin", 290, 310, count=6, lift=0.8, ground=g)
    lvl.path("saw", [(313.5, -4 + SAW_LIFT), (320.5, -4 + SAW_LIFT)], m_moveTime=1.4)
    lvl.arc("coin", (312, -3.2), (322, -3.2), 2.6, 5)
    lvl.row("coin", 336, 392, count=16, lift=0.8, ground=g)
    lvl.row("coin", 400, 510, count=24, lift=0.8, ground=g)
    lvl.on_ground("home", RIGHT - 1, ground=g)
    return lvl


if __name__ == "__main__":
    main(build)
