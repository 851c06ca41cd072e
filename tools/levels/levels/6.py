#!/usr/bin/env python3
"""Level 6, "Crates" (autumn): cliffs too high to jump, each with a pair of crates in front of
it: roll them to its foot, hop onto them and on up. The crates wait on the flat, on a
hilltop above a slope and in a trench.

usage: 6.py [OUT.tmj]   (default: print the map)
"""

from common import Level, coins_over, main, spiked_pit

BOTTOM, TOP = -12, 20
CLIFF = 3.0  # too high for a jump from the ground, an easy one from a crate


def build():
    lvl = Level(theme="autumn", config={"m_waitFirstTime": 50})
    pits, crates, cps, stars = [], [], [], []
    g = lvl.ground(0, 0, bottom=BOTTOM)

    # The first cliff: two crates on the flat before it, seen from the start.
    g.flat(14)
    crates += [g.x, g.x + 4]
    g.flat(14)
    hint_x = g.x
    g.up(CLIFF)
    stars.append((g.x + 3, g.y + 0.8))
    # Up the crate stairs: each cliff's crates wait a little way from its foot.
    for step in range(3):
        g.flat(6)
        crates += [g.x, g.x + 4]
        g.flat(10)
        g.up(CLIFF)
        if step == 0:
            key_x = g.x + 3
        if step == 1:
            cps.append(g.x + 2)
    stars.append((g.x + 3, g.y + 0.8))
    # Across the top, down into a trench and out of it on its crates.
    cps.append(g.x + 2)
    g.flat(6).slope(4, -2).flat(8)
    crates += [g.x, g.x + 5]
    g.flat(16).up(CLIFF)
    stars.append((g.x + 3, g.y + 0.8))
    # Down from the heights over four pits to the home.
    g.flat(10).slope(16, -5).flat(20)
    cps.append(g.x - 10)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(30)
    shelf_x = g.x - 16
    g.flat(4)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(24).slope(10, -2).flat(24)
    pits.append(spiked_pit(lvl, g, 4))
    g.flat(24).slope(10, -2).flat(24)
    pits.append(spiked_pit(lvl, g, 5))
    g.flat(24)
    right = g.x
    g.close()
    lvl.borders(0, right, BOTTOM, TOP)

    lvl.on_ground("player", 3, lift=0.55)
    lvl.on_ground("level-sign", 6.5)
    lvl.on_ground("home", right - 1)
    for x in crates:
        lvl.on_ground("box", x + 0.5, lift=0.5)
    for x in cps:
        lvl.on_ground("checkpoint", x)
    for x, y in stars:
        lvl.point("star", x, y)
    for x0, x1 in pits:
        y = lvl.ground_y(x0 - 0.01)
        lvl.row("coin", x0 - 12, x0 - 4, count=4, lift=0.8)
        coins_over(lvl, x0, x1, y)
    lvl.rect("hint", hint_x - 4, lvl.ground_y(hint_x - 1), 4, 3)
    lvl.on_ground("key-treasure", key_x, lift=0.6)
    # a shelf above the way with a skin to try
    lvl.ledge(shelf_x, lvl.ground_y(shelf_x) + 2.6, 4)
    lvl.on_ground("ads-skin", shelf_x + 2, m_skin="Skin_5")
    return lvl


if __name__ == "__main__":
    main(build)
