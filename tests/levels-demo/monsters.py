#!/usr/bin/env python3
"""A demo level of the monsters, one after another: a thistle to jump, a walker in a trench that the
ball lands on, a spider bobbing on its thread, a bat and a ghost flying their paths overhead, a wasp
that shoots down from above, a spore-cannon shooting along the ground whose top the ball lands on,
and a boulder that rolls at the ball before the goal. Not a campaign level: its replay
(monsters.script) plays every kind end to end in CI, and the monster screenshots in
docs/screenshots are taken on it.

usage: monsters.py [OUT.tmj]   (default: print the map)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))
from tmjgen import Level  # noqa: E402

BOTTOM, TOP, RIGHT = -10, 20, 190


def build():
    lvl = Level(theme="summer")
    # A trench one unit deep from 26 to 40: its sides turn the walker.
    lvl.ground(0, 0, bottom=BOTTOM).flat(26).notch(14, 1.0).flat(RIGHT - 40).close()
    lvl.borders(0, RIGHT, BOTTOM, TOP)
    lvl.on_ground("player", 3, lift=0.55)

    # A thistle on the way: jump it.
    lvl.on_ground("monster-static", 9)

    # A walker patrolling the trench: the ball drops onto it and jumps out.
    lvl.point("monster-move-flat", 33, -1.0)

    # A spider bobbing on its thread from a ledge, high enough to roll under at its lowest.
    lvl.ledge(46, 6.5, 4)
    lvl.point("monster-move-updown", 48, 6.5, m_range=3, m_moveTime=2)

    # A bat, then a ghost, flying their paths over the ball's head.
    lvl.path("monster-fly1", [(58, 4.2), (66, 4.2)], m_moveTime=3)
    lvl.path("monster-fly2", [(74, 4.5), (78, 7.5), (82, 4.5)], m_moveTime=3)
    lvl.on_ground("checkpoint", 88)

    # A wasp shooting down on the ground from high up.
    lvl.path("monster-fly3", [(96, 5.2), (104, 5.2)], m_moveTime=4, m_timeShoot=1.5)

    # A spore-cannon shooting along the ground at the ball: jump its shots, land on its top.
    lvl.on_ground("monster-fire", 120, m_timeShoot=2)

    # A boulder between the cannon and the goal rolls at the ball.
    lvl.on_ground("monster-follow", 176)

    lvl.point("star", 182, 1.2)
    lvl.on_ground("home", 189)
    return lvl


if __name__ == "__main__":
    level = build()
    if len(sys.argv) > 1:
        level.save(sys.argv[1])
    else:
        sys.stdout.write(level.text())
