#!/usr/bin/env python3
"""Level 5, "Hill country" (autumn): hills whose steep sides throw the ball into the air, small
spiked pits on the flat valley floors between them, steps up the high ground, and the captive
ball on the last hilltop.

usage: 5.py [OUT.tmj]   (default: print the map)
"""

from common import Level, coins_over, main, spiked_pit

BOTTOM, TOP = -10, 20


def hill(lvl, g, up, top, down, height):
    """A hill: a slope up, a flat top, a steeper slope down that throws the ball; coins along
    its back. Returns the x of its top's middle."""
    x0 = g.x
    g.slope(up, height).flat(top)
    mid = g.x - top / 2
    g.slope(down, -height)
    lvl.along("coin", [(x0 + 2, g.y + 0.9), (x0 + up, g.y + height + 0.9), (x0 + up + top, g.y + height + 0.9)],
              spacing=2.5)
    return mid


def build():
    lvl = Level(theme="autumn", config={"m_waitFirstTime": 45})
    pits = []
    g = lvl.ground(0, 0, bottom=BOTTOM)

    # The start and two low bumps to roll over.
    g.flat(24)
    hill(lvl, g, 6, 2, 6, 1.0)
    g.flat(4)
    hill(lvl, g, 6, 2, 6, 1.0)
    g.flat(12)
    # The first hill throws the ball onto the valley floor and its first pit.
    hill(lvl, g, 10, 4, 8, 2.5)
    g.flat(8)
    cps = [g.x]
    g.flat(16)
    hint_x = g.x
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(22)
    # Up onto the high ground and over the big hill.
    g.slope(8, 1.5).flat(8)
    key_x = hill(lvl, g, 12, 4, 10, 3.5)
    g.flat(8)
    cps.append(g.x)
    g.flat(16)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(32)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(22)
    # A mesa: up its side, a pit across its long top, down again.
    cps.append(g.x - 8)
    g.slope(12, 3).flat(26)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(22).slope(8, -3).flat(10)
    # Rolling bumps, one after another.
    for _ in range(5):
        hill(lvl, g, 5, 1, 5, 1.2)
    g.flat(10)
    # A long climb to a terrace, and down its far side into the last valley.
    g.slope(10, 1.5).flat(8)
    ads_x = g.x - 4
    g.slope(10, 1.5).flat(6)
    cps.append(g.x)
    g.flat(16)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(20)
    g.slope(10, -3).flat(6)
    # The highest hill throws the ball far into the last valley.
    hill(lvl, g, 14, 4, 12, 4.0)
    g.flat(8)
    cps.append(g.x)
    g.flat(16)
    pits.append(spiked_pit(lvl, g, 5))
    g.flat(32)
    pits.append(spiked_pit(lvl, g, 5))
    g.flat(22)
    # The last hill with the captive ball on its top, and down to the home.
    g.slope(12, 2).flat(4).slope(10, 2.5).flat(14)
    ball_x = g.x - 5
    g.slope(10, -4.5).flat(16)
    right = g.x
    g.close()
    lvl.borders(0, right, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.on_ground("rescue-ball", ball_x)
    lvl.on_ground("home", right - 1)
    for x in cps:
        lvl.on_ground("checkpoint", x)
    for x0, x1 in pits:
        y = lvl.ground_y(x0 - 0.01)
        # a line of coins leads to each pit, an arc jumps it
        lvl.row("coin", x0 - 12, x0 - 4, count=4, lift=0.8)
        coins_over(lvl, x0, x1, y)
    # the first pit is where the hand shows when to jump
    lvl.rect("hint", hint_x - 9, lvl.ground_y(hint_x - 1), 7, 3)
    lvl.on_ground("key-treasure", key_x, lift=0.9)
    lvl.point("ads-magnet", ads_x, lvl.ground_y(ads_x) + 2.9)
    return lvl


if __name__ == "__main__":
    main(build)
